/*
 * Wires the owner's virtual camera to a target in one Init call; from then on the virtual camera
 * and the brain drive the view, and the rig has no frame step of its own. SetConfig has to come
 * first, because Init reads the stored flags and field of view, which start as false and 0.
 * TargetPoint is the one step a derived rig replaces.
 */
#include "feedback/CameraRig.h"

#include "core/contracts/actors/IDamageable.h"
#include "core/prefabs/AttachInjected.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCameraBase.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tarnwell::feedback {

void CameraRig::SetConfig(const glm::vec3& /*spawnPosition*/, const glm::vec3& /*offSet*/,
                          const glm::vec3& /*rotation*/, float fieldOfView, bool followTarget,
                          bool lookTarget) {
    fieldOfView_ = fieldOfView;
    followTarget_ = followTarget;
    lookAtTarget_ = lookTarget;
}

engine::Transform& CameraRig::TargetPoint(engine::GameObject& target) const {
    // A damageable target may still answer null; its own transform is then the fallback, so the
    // caller gets a valid reference either way.
    if (auto* damageable = target.GetComponent<core::IDamageable>()) {
        if (engine::Transform* point = damageable->GetTargetTransform())
            return *point;
    }
    return target.GetTransform();
}

engine::Transform& StateMachineCameraRig::TargetPoint(engine::GameObject& target) const {
    return target.GetTransform();
}

void CameraRig::Init(engine::GameObject& target, engine::Camera& /*camera*/) {
    auto* camera = Owner().GetComponent<engine::Camera>();
    auto* virtualCamera = Owner().GetComponent<engine::VirtualCameraBase>();
    if (camera == nullptr || virtualCamera == nullptr) {
        engine::Log::Error("CameraRig: {0} needs a camera and a virtual camera", Name());
        return;
    }
    engine::Transform& point = TargetPoint(target);
    // A flag that is off leaves the virtual camera's own setting as it was rather than clearing
    // it.
    if (followTarget_)
        virtualCamera->SetFollow(&point);
    if (lookAtTarget_)
        virtualCamera->SetLookAt(&point);
    auto* brain = camera->Owner().GetComponent<engine::CameraBrain>();
    // An existing brain is reused, so a second Init adds no second one.
    if (brain == nullptr)
        brain = &core::AttachInjected<engine::CameraBrain>(camera->Owner(), container_);
    // The rig sits on the camera's own object in every template; only a rig beside another
    // camera's object joins it.
    if (&camera->Owner() != &Owner())
        Owner().SetParent(&camera->Owner(), true);
    brain->updateMethod = engine::CameraUpdateMethod::LateUpdate;
    camera->SetFieldOfView(fieldOfView_);
}

}  // namespace tarnwell::feedback
