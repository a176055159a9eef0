#pragma once
// An ammunition template.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell::core {

struct AmmoSettings {
    /// Template of the projectile created for each shot.
    std::string ProjectilePrefab;
    /// Rounds a new ammunition item holds.
    std::int32_t OrdnanceCount = 0;
    std::vector<std::string> CompatibleWeapons;
    /// Template name the player save stores the ammunition under.
    std::string AmmoPrefab;
};

}  // namespace tarnwell::core
