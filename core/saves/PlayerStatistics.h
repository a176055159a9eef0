#pragma once
// The player's counters per weapon and points, kept between runs.

#include "core/saves/WeaponStatistic.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarnwell::core {

struct PlayerStatistics {
    /// At most one entry per PrefabName as long as entries come in through Append. Entries are
    /// shared with whoever counted them: Append keeps the given objects rather than copies.
    std::vector<std::shared_ptr<WeaponStatistic>> WeaponStats;
    std::int32_t Points = 0;

    /// Merges one level's counters: an entry of a known weapon adds its counters to the stored
    /// one, a new weapon's entry is kept as it is; Points grows by the damage dealt.
    void Append(const std::vector<std::shared_ptr<WeaponStatistic>>& weaponStats);
};

}  // namespace tarnwell::core
