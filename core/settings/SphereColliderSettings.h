#pragma once
// Sphere collider of a character; stored by the catalogue, read by nobody.

#include <glm/vec3.hpp>

namespace tarnwell::core {

struct SphereColliderSettings {
    glm::vec3 ColliderCenter = glm::vec3(0.0f);
    float ColliderRadius = 0.0f;
    bool IsTrigger = false;
};

}  // namespace tarnwell::core
