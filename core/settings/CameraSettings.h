/*
 * Plain data whose defaults are all off or zero, FieldOfView included, so a value nobody filled in
 * reads as zero, not as unset.
 */
#pragma once
// A camera rig template.

#include <glm/vec3.hpp>

namespace tarnwell::core {

struct CameraSettings {
    // The three flags are independent: nothing here stops several being set together.
    bool FollowTarget = false;
    bool LookAtTarget = false;
    bool AttachToPlayer = false;
    glm::vec3 Offset = glm::vec3(0.0f);
    /// Euler angles.
    glm::vec3 Rotation = glm::vec3(0.0f);
    glm::vec3 SpawnPosition = glm::vec3(0.0f);
    glm::vec3 SpawnRotation = glm::vec3(0.0f);
    float FieldOfView = 0.0f;
    float ShakeEffectSmallIntensity = 0.0f;
    float ShakeEffectLargeIntensity = 0.0f;
    float ShakeEffectDuration = 0.0f;
    float ShakeEffectRecoilDuration = 0.0f;
};

}  // namespace tarnwell::core
