/*
 * Puts down the slot's item through DropItemTemplate, to which it supplies only the way an
 * instance is made.
 */
#include "inventory/world/CollectableDropMethod.h"

#include "engine/scene/GameObject.h"

namespace tarnwell::inventory {

CollectableDropMethod::CollectableDropMethod(std::shared_ptr<core::IGamePrefabRepository> prefabRepository)
    : prefabRepository_(std::move(prefabRepository)) {}

core::ICollectable* CollectableDropMethod::Collectable() {
    // The flag is kept apart from the handle because a null handle is also a valid answer: without
    // it, an object with no pick-up would be searched at each call.
    if (!collectableLookedUp_) {
        collectable_ = Owner().GetComponent<core::ICollectable>();
        collectableLookedUp_ = true;
    }
    return collectable_.Get();
}

engine::GameObject* CollectableDropMethod::Drop(const std::shared_ptr<core::IInventorySlot>& slot,
                                                const glm::vec3& position, const glm::quat& rotation) {
    return DropItemTemplate(slot, position, rotation,
                            [this](std::string_view name, const glm::vec3& at, const glm::quat& turn) {
                                return prefabRepository_->GetPrefabInstance(name, at, turn);
                            });
}

}  // namespace tarnwell::inventory
