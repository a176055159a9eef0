#pragma once
// Navigation obstacle of a crate or chest placed in a level.

#include <glm/vec3.hpp>

namespace tarnwell::core {

struct NavMeshObstacleSettings {
    glm::vec3 Center = glm::vec3(0.0f);
    glm::vec3 Size = glm::vec3(0.0f);
    /// The obstacle carves the navigation mesh.
    bool Curve = false;
};

}  // namespace tarnwell::core
