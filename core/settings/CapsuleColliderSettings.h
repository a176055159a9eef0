#pragma once
// Capsule collider of a projectile.

#include <glm/vec3.hpp>

#include <cstdint>

namespace tarnwell::core {

struct CapsuleColliderSettings {
    glm::vec3 Center = glm::vec3(0.0f);
    float Radius = 0.0f;
    float Height = 0.0f;
    /// Capsule axis: 0 X, 1 Y, 2 Z.
    std::int32_t Direction = 0;
    bool IsTrigger = false;
};

}  // namespace tarnwell::core
