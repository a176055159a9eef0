#include "inventory/world/CollectableDropMethod.h"

#include "engine/scene/GameObject.h"

namespace tarnwell::inventory {

CollectableDropMethod::CollectableDropMethod(std::shared_ptr<core::IGamePrefabRepository> prefabRepository)
    : prefabRepository_(std::move(prefabRepository)) {}

core::ICollectable* CollectableDropMethod::Collectable() {
    if (!collectableLookedUp_) {
        collectable_ = Owner().GetComponent<core::ICollectable>();
        collectableLookedUp_ = true;
    }
    return collectable_.Get();
}

engine::GameObject* CollectableDropMethod::Drop(const std::shared_ptr<core::IInventorySlot>& slot,
                                                const glm::vec3& position, const glm::quat& rotation) {
    if (slot == nullptr || slot->Item() == nullptr)
        return nullptr;
    engine::GameObject* made =
        prefabRepository_->GetPrefabInstance(slot->Item()->PrefabName(), position, rotation);
    if (made == nullptr)
        return nullptr;
    made->GetTransform().SetPosition(position);
    made->GetTransform().SetRotation(rotation);
    return made;
}

}  // namespace tarnwell::inventory
