/*
 * Folds a list of per-weapon counters into the running totals, finding the stored entry for each
 * weapon by a linear search on PrefabName.
 */
#include "core/saves/PlayerStatistics.h"

#include <algorithm>
#include <cassert>

namespace tarnwell::core {

void PlayerStatistics::Append(const std::vector<std::shared_ptr<WeaponStatistic>>& weaponStats) {
    for (const auto& given : weaponStats) {
        assert(given != nullptr);
        const auto known = std::find_if(WeaponStats.begin(), WeaponStats.end(), [&](const auto& stored) {
            return stored->PrefabName == given->PrefabName;
        });
        if (known == WeaponStats.end()) {
            // From here on the list shares the caller's object, so a second entry of this weapon
            // further down weaponStats is added into it.
            WeaponStats.push_back(given);
        } else {
            (*known)->Shots += given->Shots;
            (*known)->Hits += given->Hits;
            (*known)->DamageDealt += given->DamageDealt;
            (*known)->Kills += given->Kills;
        }
        // Runs for new and known weapons alike: entries of 30 and 20 damage add 50.
        Points += given->DamageDealt;
    }
}

}  // namespace tarnwell::core
