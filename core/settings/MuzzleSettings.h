#pragma once
// Muzzle tuning; stored and read by nobody.

#include <glm/vec3.hpp>

namespace tarnwell::core {

struct MuzzleSettings {
    float Speed = 0.0f;
    float Damage = 0.0f;
    float LifeTime = 0.0f;
    glm::vec3 SpawnPosition = glm::vec3(0.0f);
    glm::vec3 SpawnRotation = glm::vec3(0.0f);
};

}  // namespace tarnwell::core
