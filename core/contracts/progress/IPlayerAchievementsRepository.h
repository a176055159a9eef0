#pragma once
// The achievements the player has been awarded, one file each, never overwritten. Frame thread
// only.

#include "core/saves/PlayerAchievement.h"

#include <vector>

namespace tarnwell::core {

class IPlayerAchievementsRepository {
public:
    virtual ~IPlayerAchievementsRepository() = default;

    /// The awarded achievements in the folder's order; their tests are never read back. Throws
    /// progress::SaveFileError when the folder cannot be listed.
    [[nodiscard]] virtual std::vector<PlayerAchievement> GetAchievements() = 0;
    /// Writes the achievement unless it has been awarded already. Throws progress::SaveFileError
    /// when the write fails or the name is one no file may have.
    virtual void SaveAchievement(const PlayerAchievement& achievement) = 0;
};

}  // namespace tarnwell::core
