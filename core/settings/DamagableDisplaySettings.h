#pragma once
// Placement of the health bar and speech box above a damageable thing.

#include <glm/vec3.hpp>

namespace tarnwell::core {

struct DamagableDisplaySettings {
    glm::vec3 Scale = glm::vec3(0.0f);
    glm::vec3 LocalPosition = glm::vec3(0.0f);
    glm::vec3 LocalDialogPosition = glm::vec3(0.0f);
};

}  // namespace tarnwell::core
