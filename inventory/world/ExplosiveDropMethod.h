#pragma once
// A put-down for charges: a fresh, unarmed charge of the slot item's template at the drop point,
// refused while any charge (this object's own included) lies within this charge's blast radius.

#include "core/contracts/inventory/IExplosive.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "inventory/world/IDropable.h"

#include <memory>

namespace tarnwell::inventory {

class ExplosiveDropMethod final : public engine::Component, public IDropable {
public:
    using Inject = engine::Deps<core::IGamePrefabRepository>;
    explicit ExplosiveDropMethod(std::shared_ptr<core::IGamePrefabRepository> prefabRepository);

    /// The new charge, not detonated. Null when this object has no charge, or after "Something in
    /// radius, can't drop item!" when a charge lies within its radius of `position`. A template
    /// the store cannot find fails with the store's error.
    engine::GameObject* Drop(const std::shared_ptr<core::IInventorySlot>& slot, const glm::vec3& position,
                             const glm::quat& rotation) override;

private:
    /// The charge on this object, looked up at the first call and kept.
    core::IExplosive* OwnExplosive();

    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    engine::Handle<core::IExplosive> explosive_;
    bool explosiveLookedUp_ = false;
};

}  // namespace tarnwell::inventory
