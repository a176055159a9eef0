#pragma once
// A put-down for items whose lying form is the bare template: the slot item's template is made
// at the drop point as it is stored, neither composed nor made a pick-up.

#include "core/contracts/inventory/ICollectable.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "inventory/world/IDropable.h"

#include <memory>

namespace tarnwell::inventory {

class CollectableDropMethod final : public engine::Component, public IDropable {
public:
    using Inject = engine::Deps<core::IGamePrefabRepository>;
    explicit CollectableDropMethod(std::shared_ptr<core::IGamePrefabRepository> prefabRepository);

    /// The pick-up on this object, looked up at the first call and kept; null without one.
    core::ICollectable* Collectable();
    /// An instance of the slot item's template at the pose; null without an item or a template.
    engine::GameObject* Drop(const std::shared_ptr<core::IInventorySlot>& slot, const glm::vec3& position,
                             const glm::quat& rotation) override;

private:
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    engine::Handle<core::ICollectable> collectable_;
    bool collectableLookedUp_ = false;
};

}  // namespace tarnwell::inventory
