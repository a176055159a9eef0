#pragma once
// The least camera rig: it keeps what composition configured. The rigs that follow and frame
// the player build on this contract.

#include "core/contracts/actors/ICamera.h"
#include "engine/scene/Component.h"

namespace tarnwell::core {

class CameraRig final : public engine::Component, public ICamera {
public:
    void SetConfig(const glm::vec3& spawnPosition, const glm::vec3& offSet, const glm::vec3& rotation,
                   float fieldOfView, bool followTarget, bool lookTarget) override {
        SpawnPosition = spawnPosition;
        Offset = offSet;
        Rotation = rotation;
        FieldOfView = fieldOfView;
        FollowTarget = followTarget;
        LookTarget = lookTarget;
    }

    glm::vec3 SpawnPosition{0.0f};
    glm::vec3 Offset{0.0f};
    glm::vec3 Rotation{0.0f};
    float FieldOfView = 0.0f;
    bool FollowTarget = false;
    bool LookTarget = false;
};

}  // namespace tarnwell::core
