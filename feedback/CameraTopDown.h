#pragma once
// A camera that follows its target at a fixed offset every late frame step, closing the distance
// by min(smoothing * frame time, 1) of the way each frame until it is there, and either faces the
// target or holds a fixed rotation. With a spawn position other than (0, 0, 0) it stands still
// there instead, whatever its flags say.

#include "core/contracts/actors/ICamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

namespace tarnwell::feedback {

class CameraTopDown final : public engine::Component, public core::ICamera {
public:
    bool followTarget = false;
    bool lookatTarget = false;
    glm::vec3 spawnPosition{0.0f};
    glm::vec3 offset{0.0f, 12.0f, -6.0f};
    /// Euler degrees.
    glm::vec3 rotation{45.0f, 0.0f, 0.0f};
    float smoothing = 3.33f;
    float fieldOfView = 0.0f;

    void SetConfig(const glm::vec3& spawnPosition, const glm::vec3& offSet, const glm::vec3& rotation,
                   float fieldOfView, bool followTarget, bool lookTarget) override;
    void Init(engine::GameObject& target, engine::Camera& camera) override;
    void LateUpdate() override;

    /// What it follows; null before Init, with a spawn position, or once the target is gone.
    [[nodiscard]] engine::GameObject* Target() const { return target_.Get(); }

private:
    void FollowStep(const glm::vec3& targetPosition);

    engine::Handle<engine::GameObject> target_;
    glm::vec3 cachePlayerPosition_{0.0f};
};

}  // namespace tarnwell::feedback
