#pragma once
// A projectile or melee hit effect.

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace tarnwell::core {

struct ProjectileSettings {
    float Speed = 0.0f;
    float Damage = 0.0f;
    /// Seconds.
    float LifeTime = 0.0f;
    glm::vec3 SpawnPosition = glm::vec3(0.0f);
    glm::vec3 SpawnRotation = glm::vec3(0.0f);
    std::int32_t Instances = 1;
    std::string StrikeSound;
    std::string ImpactParticles;
};

}  // namespace tarnwell::core
