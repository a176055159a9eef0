#pragma once
// A camera driven by the virtual camera on its own object: Init hands the target to the virtual
// camera (follow and look-at as configured) and puts a camera brain on the camera's object that
// updates in the late frame step. The target point of a damageable target is its target
// transform (a point on a character's body); of anything else, the target's own transform.

#include "core/contracts/actors/ICamera.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class Transform;
}  // namespace engine

namespace tarnwell::feedback {

class CameraRig : public engine::Component, public core::ICamera {
public:
    using Inject = engine::Deps<engine::Container>;

    explicit CameraRig(engine::Container& container) : container_(container) {}

    /// Keeps the field of view and the two flags; the virtual camera places itself.
    void SetConfig(const glm::vec3& spawnPosition, const glm::vec3& offSet, const glm::vec3& rotation,
                   float fieldOfView, bool followTarget, bool lookTarget) override;
    /// Logs an error and does nothing when its object has no camera or no virtual camera.
    void Init(engine::GameObject& target, engine::Camera& camera) override;

    [[nodiscard]] float FieldOfView() const { return fieldOfView_; }
    [[nodiscard]] bool FollowTarget() const { return followTarget_; }
    [[nodiscard]] bool LookAtTarget() const { return lookAtTarget_; }

protected:
    /// Where the virtual camera aims for this target.
    [[nodiscard]] virtual engine::Transform& TargetPoint(engine::GameObject& target) const;

private:
    engine::Container& container_;
    float fieldOfView_ = 0.0f;
    bool lookAtTarget_ = false;
    bool followTarget_ = false;
};

/// A CameraRig whose target point is always the target's own transform.
class StateMachineCameraRig final : public CameraRig {
public:
    using CameraRig::CameraRig;

protected:
    [[nodiscard]] engine::Transform& TargetPoint(engine::GameObject& target) const override;
};

}  // namespace tarnwell::feedback
