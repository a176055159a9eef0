/*
 * Overrides the making of the dropped object so that putting the item down goes through
 * PlaceExplosive, and gives null when the slot, its item or the physics module is missing.
 */
#include "inventory/wielded/ExplosiveInventoryGameObject.h"

#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "inventory/world/ExplosivePlacement.h"

namespace tarnwell::inventory {

engine::GameObject* ExplosiveInventoryGameObject::Drop(const std::shared_ptr<core::IInventorySlot>& slot,
                                                       const glm::vec3& position, const glm::quat& rotation) {
    auto* physics = GetWorld().FindModule<engine::PhysicsWorld>();
    if (slot == nullptr || slot->Item() == nullptr || physics == nullptr)
        return nullptr;
    return PlaceExplosive(*gamePrefabRepository_, *physics, *slot->Item(), position, rotation);
}

}  // namespace tarnwell::inventory
