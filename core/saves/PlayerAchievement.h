#pragma once
// An achievement: its identity (Name), listing, the test over the player's statistics that earns
// it, and its game-services identifier. A stored achievement keeps everything but the test.

#include "core/saves/DateTime.h"
#include "core/saves/PlayerStatistics.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tarnwell::core {

struct PlayerAchievement {
    std::string Name;
    std::string Group;
    /// Order within the group.
    std::int32_t Rank = 0;
    DateTime DateAwarded;
    std::function<bool(const PlayerStatistics&)> AchievementDelegate;
    std::string Description;
    /// Identifier at the platform game services.
    std::string Id;

    /// The test's answer for the statistics; false for an achievement without a test (one read
    /// back from storage).
    [[nodiscard]] bool IsAchieved(const PlayerStatistics& stats) const {
        return AchievementDelegate ? AchievementDelegate(stats) : false;
    }
};

}  // namespace tarnwell::core
