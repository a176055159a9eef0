#pragma once
// The player's lifetime statistics, one file read on demand and kept for the scene. Frame thread
// only.

#include "core/saves/PlayerStatistics.h"

#include <memory>

namespace tarnwell::core {

class IPlayerStatisticsRepository {
public:
    virtual ~IPlayerStatisticsRepository() = default;

    /// The saved statistics: the cached record, read anew after a save; without a file a new,
    /// empty record that is neither cached nor written; the same when the file cannot be read and
    /// is moved aside (logged). Throws progress::SaveFileError when such a file cannot be moved.
    [[nodiscard]] virtual std::shared_ptr<PlayerStatistics> GetStatistics() = 0;
    /// Replaces the file with the record (none writes nothing). The cache is kept: the next GetStatistics
    /// reads the file again. Throws progress::SaveFileError when the write fails.
    virtual void SaveStatistics(const std::shared_ptr<PlayerStatistics>& statistics) = 0;
    /// Raises StatisticsUpdated with the saved statistics (none without a file); the argument is
    /// not used. Throws as GetStatistics.
    virtual void UpdateStatistics(const std::shared_ptr<PlayerStatistics>& statistics = nullptr) = 0;
};

}  // namespace tarnwell::core
