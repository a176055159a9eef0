#pragma once
// The victory dialog, for a LevelCompletePayload: "Victory", the star row, the chest by stars and
// one gem as rewards, the level's weapon statistics merged into the player's, and the way back to
// the main menu. A multiplayer level shows its match result instead and grants nothing.

#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "engine/di/Inject.h"
#include "level/LevelEndedContentStrategy.h"

namespace tarnwell::level {

class LevelCompletedContentStrategy final : public LevelEndedContentStrategy {
public:
    using Inject = engine::Deps<LevelEndedServices, engine::Maybe<core::IPlayerStatisticsRepository>>;
    LevelCompletedContentStrategy(
        const std::shared_ptr<LevelEndedServices>& services,
        std::shared_ptr<core::IPlayerStatisticsRepository> playerStatisticsRepository);

    /// True for a LevelCompletePayload only.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;

protected:
    /// One gem, credited now, as a button.
    [[nodiscard]] std::vector<std::shared_ptr<core::ICommand>> GetRewards() override;

private:
    /// Merges the level's weapon statistics into the player's.
    void SaveStatistics();

    std::shared_ptr<core::IPlayerStatisticsRepository> playerStatisticsRepository_;
};

}  // namespace tarnwell::level
