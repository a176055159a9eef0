/*
 * Places a charge in two stages, a search around the drop point and then the making and arming, so
 * a refusal leaves nothing behind in the level.
 */
#include "inventory/world/ExplosivePlacement.h"

#include "core/contracts/inventory/IExplosive.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

namespace tarnwell::inventory {

engine::GameObject* PlaceExplosive(core::IGamePrefabRepository& prefabRepository,
                                   const engine::PhysicsWorld& physics, const core::IInventoryItem& item,
                                   const glm::vec3& position, const glm::quat& rotation) {
    // An item without a configuration has no range to search and is placed unchecked.
    if (const core::IPrefabConfiguration* config = item.ItemConfiguration()) {
        const float range = config->GetConfigurationValue<float>(core::Config::Range);
        // Searching before the charge is made keeps it from finding itself. Only colliders on
        // parentless objects count, so a charge carried under another object does not block.
        for (engine::Collider* collider : physics.OverlapSphere(position, range)) {
            engine::GameObject& object = collider->Owner();
            if (object.Parent() == nullptr && object.GetComponent<core::IExplosive>() != nullptr) {
                engine::Log::Info("Something in radius, can't drop item!");
                return nullptr;
            }
        }
    }
    engine::GameObject* charge = prefabRepository.GetGameObject(item.PrefabName(), position, rotation, false);
    if (charge == nullptr)
        return nullptr;
    charge->GetTransform().SetPosition(position);
    charge->GetTransform().SetRotation(rotation);
    if (auto* explosive = charge->GetComponent<core::IExplosive>())
        explosive->Detonate();
    return charge;
}

}  // namespace tarnwell::inventory
