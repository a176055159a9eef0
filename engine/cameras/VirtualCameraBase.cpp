/*
 * Resolves a camera's follow and look-at targets and keeps its registry entry in step with being
 * enabled. A camera without a target of its own asks the state-driven camera on its parent object,
 * which runs the same lookup, so the search climbs until a target turns up or a parent object has
 * no such camera.
 */
#include "engine/cameras/VirtualCameraBase.h"

#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/VirtualCameraRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

// Null clears only this camera's own target; under a state-driven camera, Follow then answers with
// the parent's.
void VirtualCameraBase::SetFollow(Transform* target) {
    follow_ = target != nullptr ? &target->Owner() : nullptr;
}

void VirtualCameraBase::SetLookAt(Transform* target) {
    lookAt_ = target != nullptr ? &target->Owner() : nullptr;
}

Transform* VirtualCameraBase::Follow() const {
    if (GameObject* own = follow_.Get())
        return &own->GetTransform();
    const StateDrivenCamera* parent = ParentCamera();
    return parent != nullptr ? parent->Follow() : nullptr;
}

Transform* VirtualCameraBase::LookAt() const {
    if (GameObject* own = lookAt_.Get())
        return &own->GetTransform();
    const StateDrivenCamera* parent = ParentCamera();
    return parent != nullptr ? parent->LookAt() : nullptr;
}

StateDrivenCamera* VirtualCameraBase::ParentCamera() const {
    GameObject* parent = Owner().Parent();
    return parent != nullptr ? parent->GetComponent<StateDrivenCamera>() : nullptr;
}

void VirtualCameraBase::OnEnable() {
    if (auto* registry = GetWorld().FindModule<VirtualCameraRegistry>()) {
        // Each enabling takes a new number, so switching a camera off and on puts it ahead of
        // others of equal priority.
        activation_ = registry->Add(*this);
    } else {
        Log::Error("VirtualCamera: {0} has no camera registry in its world and is never live", Name());
    }
}

void VirtualCameraBase::OnDisable() {
    if (auto* registry = GetWorld().FindModule<VirtualCameraRegistry>())
        registry->Remove(*this);
}

}  // namespace engine
