#pragma once
// What a camera brain can make live: a component with a priority, follow and look-at targets and
// a camera state it works out once a brain update. The highest priority wins, and among equals the
// one enabled last. A virtual camera under a state-driven camera is that camera's child: it never
// competes on its own, and it falls back to its parent's targets when it has none.

#include "engine/cameras/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace engine {

class GameObject;
class StateDrivenCamera;
class Transform;

class VirtualCameraBase : public Component {
public:
    int priority = 10;

    [[nodiscard]] Transform* Follow() const;
    /// Null stops following.
    void SetFollow(Transform* target);
    [[nodiscard]] Transform* LookAt() const;
    void SetLookAt(Transform* target);

    /// The state-driven camera on the parent object, or null.
    [[nodiscard]] StateDrivenCamera* ParentCamera() const;
    /// Called by the brain (or the parent camera) once an update, dt in seconds; also moves this
    /// camera's own object to the state.
    virtual CameraState UpdateCameraState(float dt) = 0;
    /// Forgets what it followed before, so the next update starts where its targets are.
    virtual void Reset() {}

    /// When it was last enabled, among the cameras of its world.
    [[nodiscard]] std::uint64_t ActivationOrder() const { return activation_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Kept by their objects, so a destroyed target reads as none.
    Handle<GameObject> follow_;
    Handle<GameObject> lookAt_;
    std::uint64_t activation_ = 0;
};

}  // namespace engine
