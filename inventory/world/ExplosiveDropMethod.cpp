/*
 * Puts down a charge only where no other explosive is near. Drop takes the blast radius from the
 * explosive on its own object, searches that far around the drop point, and only then has
 * DropItemTemplate make the instance through InstantiateExplosive.
 */
#include "inventory/world/ExplosiveDropMethod.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace tarnwell::inventory {

ExplosiveDropMethod::ExplosiveDropMethod(std::shared_ptr<core::IGamePrefabRepository> prefabRepository)
    : prefabRepository_(std::move(prefabRepository)) {}

core::IExplosive* ExplosiveDropMethod::OwnExplosive() {
    // Looked up once, even when the answer is null; an explosive added to the object after the
    // first call is not noticed.
    if (!explosiveLookedUp_) {
        explosive_ = Owner().GetComponent<core::IExplosive>();
        explosiveLookedUp_ = true;
    }
    return explosive_.Get();
}

engine::GameObject* ExplosiveDropMethod::Drop(const std::shared_ptr<core::IInventorySlot>& slot,
                                              const glm::vec3& position, const glm::quat& rotation) {
    core::IExplosive* explosive = OwnExplosive();
    auto* physics = GetWorld().FindModule<engine::PhysicsWorld>();
    // Without a physics world the spacing cannot be checked, so the drop is refused.
    if (explosive == nullptr || physics == nullptr)
        return nullptr;
    // No layer mask is given, so the search is not narrowed to the layers a blast reaches.
    for (engine::Collider* collider : physics->OverlapSphere(position, explosive->ExplosionRadius())) {
        if (collider->Owner().GetComponent<core::IExplosive>() != nullptr) {
            engine::Log::Info("Something in radius, can't drop item!");
            return nullptr;
        }
    }
    return DropItemTemplate(slot, position, rotation,
                            [this](std::string_view name, const glm::vec3& at, const glm::quat& turn) {
                                return prefabRepository_->InstantiateExplosive(name, at, turn);
                            });
}

}  // namespace tarnwell::inventory
