#pragma once
// The player's lifetime statistics in "statistics/player.statistics". The record read is kept
// until a save, after which the next read takes the file again; a player without the file reads
// an empty record every time, which is never written on its own.

#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/io/SaveStorage.h"

#include <memory>

namespace tarnwell::progress {

class PlayerStatisticsRepository final : public core::IPlayerStatisticsRepository {
public:
    using Inject = engine::Deps<core::IEventManager, engine::SaveStorage>;

    PlayerStatisticsRepository(std::shared_ptr<core::IEventManager> eventManager,
                               std::shared_ptr<engine::SaveStorage> storage);

    std::shared_ptr<core::PlayerStatistics> GetStatistics() override;
    void SaveStatistics(const std::shared_ptr<core::PlayerStatistics>& statistics) override;
    void UpdateStatistics(const std::shared_ptr<core::PlayerStatistics>& statistics) override;

private:
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<engine::SaveStorage> storage_;
    std::shared_ptr<core::PlayerStatistics> cache_;
    bool dirty_ = false;
};

}  // namespace tarnwell::progress
