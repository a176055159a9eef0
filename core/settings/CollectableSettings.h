#pragma once
// A pickup: what it restores and how its collection looks.

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

namespace tarnwell::core {

struct CollectableSettings {
    float HealthValue = 0.0f;
    std::int32_t AmmoValue = 0;
    float ShieldValue = 0.0f;
    std::string CollectSpecialEffectPrefabName;
    float CollectSpecialEffectScale = 0.0f;
    std::string CollectSoundEffect;
    std::string BonusEffectPrefabName;
    glm::quat CollectSpecialEffectRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    std::string SpecialEffectPrefabName;
};

}  // namespace tarnwell::core
