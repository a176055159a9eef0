#pragma once
// The scene object of an explosive item: putting it down places an armed charge, unless another
// charge lies within the item's Range.

#include "inventory/wielded/InventoryGameObject.h"

namespace tarnwell::inventory {

class ExplosiveInventoryGameObject final : public InventoryGameObject {
public:
    using InventoryGameObject::InventoryGameObject;

    /// The armed charge (PlaceExplosive), or null when refused or missing.
    engine::GameObject* Drop(const std::shared_ptr<core::IInventorySlot>& slot, const glm::vec3& position,
                             const glm::quat& rotation) override;
};

}  // namespace tarnwell::inventory
