/*
 * Switches a pooled object on at a new pose, or off after a delay through a named timed call.
 */
#include "core/prefabs/PooledObject.h"

#include "engine/scene/GameObject.h"

namespace tarnwell::core {

namespace {
constexpr const char* kDeactivate = "DeactivateGameObject";
}  // namespace

bool PooledObject::IsActive() const {
    return Owner().ActiveSelf();
}

void PooledObject::Activate(const glm::vec3& position, const glm::quat& rotation,
                            engine::GameObject* parent) {
    // An object switched off early by other code can be reused while its timer still runs; that
    // timer would turn it off in mid-use.
    CancelInvoke(kDeactivate);
    engine::GameObject& object = Owner();
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    object.SetParent(parent, true);
    // Last, so the object is never on at its old pose.
    object.SetActive(true);
}

void PooledObject::Deactivate(float time) {
    CancelInvoke(kDeactivate);
    Invoke(kDeactivate, time, [this] { DeactivateGameObject(); });
}

void PooledObject::DeactivateGameObject() {
    Owner().SetActive(false);
}

}  // namespace tarnwell::core
