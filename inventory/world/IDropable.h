#pragma once
// Something that can put a slot's item down in the level: wielded item objects, collectables and
// explosives each have their own put-down.

#include "core/contracts/inventory/IInventorySlot.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace tarnwell::inventory {

class IDropable {
public:
    virtual ~IDropable() = default;
    /// Puts the slot's item down at the pose; the object that now stands for it, or null.
    virtual engine::GameObject* Drop(const std::shared_ptr<core::IInventorySlot>& slot,
                                     const glm::vec3& position, const glm::quat& rotation) = 0;
};

/// The put-down of a slot item's own template: `make(template, position, rotation)` makes it, and it
/// is then set to the pose exactly. Null without an item, or when nothing was made.
template <class Make>
engine::GameObject* DropItemTemplate(const std::shared_ptr<core::IInventorySlot>& slot,
                                     const glm::vec3& position, const glm::quat& rotation, Make&& make) {
    if (slot == nullptr || slot->Item() == nullptr)
        return nullptr;
    engine::GameObject* made = make(slot->Item()->PrefabName(), position, rotation);
    if (made == nullptr)
        return nullptr;
    made->GetTransform().SetPosition(position);
    made->GetTransform().SetRotation(rotation);
    return made;
}

}  // namespace tarnwell::inventory
