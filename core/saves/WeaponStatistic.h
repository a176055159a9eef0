#pragma once
// The counters of one weapon, keyed by its template name.

#include <cstdint>
#include <string>

namespace tarnwell::core {

struct WeaponStatistic {
    std::string PrefabName;
    std::int32_t Kills = 0;
    std::int32_t Shots = 0;
    std::int32_t Hits = 0;
    std::int32_t DamageDealt = 0;
};

}  // namespace tarnwell::core
