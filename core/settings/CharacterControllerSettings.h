#pragma once
// Character controller of the player character.

#include <glm/vec3.hpp>

namespace tarnwell::core {

struct CharacterControllerSettings {
    /// Degrees.
    float CharControllerSlopeLimit = 0.0f;
    float CharControllerStepOffset = 0.0f;
    float CharControllerSkinWidth = 0.0f;
    float CharControllerMinMoveDistance = 0.0f;
    /// Added to ColliderSettings::ColliderCenter.
    glm::vec3 CharControllerCenterOffset = glm::vec3(0.0f);
};

}  // namespace tarnwell::core
