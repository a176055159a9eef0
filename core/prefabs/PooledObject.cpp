#include "core/prefabs/PooledObject.h"

#include "engine/scene/GameObject.h"

namespace tarnwell::core {

bool PooledObject::IsActive() const {
    return Owner().ActiveSelf();
}

void PooledObject::Activate(const glm::vec3& position, const glm::quat& rotation,
                            engine::GameObject* parent) {
    engine::GameObject& object = Owner();
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    object.SetParent(parent, true);
    object.SetActive(true);
}

void PooledObject::Deactivate(float time) {
    Invoke("DeactivateGameObject", time, [this] { DeactivateGameObject(); });
}

void PooledObject::DeactivateGameObject() {
    Owner().SetActive(false);
}

}  // namespace tarnwell::core
