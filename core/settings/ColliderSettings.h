#pragma once
// Collider make-up of an entity (box, capsule or character controller).

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace tarnwell::core {

struct ColliderSettings {
    glm::vec3 ColliderCenter = glm::vec3(0.0f);
    /// Size of a box collider.
    glm::vec3 Size = glm::vec3(0.0f);
    /// Name of a physics material; nothing applies it.
    std::string PhysicsMaterial;
    float ColliderRadius = 0.0f;
    float Height = 0.0f;
    /// Capsule axis: 0 X, 1 Y, 2 Z.
    std::int32_t Direction = 0;
};

}  // namespace tarnwell::core
