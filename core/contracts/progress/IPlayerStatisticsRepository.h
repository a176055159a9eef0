#pragma once
// The player's statistics kept between runs.

#include "core/saves/PlayerStatistics.h"

#include <memory>

namespace tarnwell::core {

class IPlayerStatisticsRepository {
public:
    virtual ~IPlayerStatisticsRepository() = default;

    /// The stored statistics; a new empty record when none is stored.
    [[nodiscard]] virtual std::shared_ptr<PlayerStatistics> GetStatistics() = 0;
    virtual void SaveStatistics(const std::shared_ptr<PlayerStatistics>& statistics) = 0;
};

}  // namespace tarnwell::core
