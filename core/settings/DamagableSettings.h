#pragma once
// Health, shield and hit effects of a damageable thing.

#include "core/settings/DamagableDisplaySettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::core {

struct DamagableSettings {
    std::string TakeDamageAudio;
    float DamagableHealth = 0.0f;
    std::string HitParticle;
    std::string DestroyedAudio;
    std::string DestroyedParticleEffect;
    /// Path of the child transform others aim at.
    std::string DefaultTarget;
    float Shield = 0.0f;
    /// Unset: the built-in placement.
    std::optional<DamagableDisplaySettings> DisplaySettings;
    std::string HitLootPrefab;
    /// Hit-zone name to damage multiplier, in stored order: ties between zones go to the first.
    std::vector<std::pair<std::string, float>> DamageWeightings;
    std::int32_t DefaultMaxShield = 0;
    std::int32_t DefaultMaxHealth = 0;
    /// Health and shield come from the player save.
    bool PersistentHealth = false;
};

}  // namespace tarnwell::core
