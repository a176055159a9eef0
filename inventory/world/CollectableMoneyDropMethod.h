#pragma once
// The put-down of money templates: instead of the slot's own balance, a fresh money pick-up of a
// randomly drawn amount lies at the drop point. The level's money generator draws it; outside a
// level, where none is bound, one made from this scene's services does.

#include "engine/di/Container.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "inventory/world/IDropable.h"
#include "inventory/world/MoneyLootGenerator.h"

#include <memory>

namespace tarnwell::inventory {

class CollectableMoneyDropMethod final : public engine::Component, public IDropable {
public:
    using Inject = engine::Deps<engine::Container>;
    /// `scope` is the scene's scope, which outlives the scene's objects.
    explicit CollectableMoneyDropMethod(engine::Container& scope);

    /// The money pick-up of one draw, placed at the pose and active; null when its template is
    /// missing. The slot plays no part.
    engine::GameObject* Drop(const std::shared_ptr<core::IInventorySlot>& slot, const glm::vec3& position,
                             const glm::quat& rotation) override;

private:
    IMoneyLootGenerator& Generator();

    engine::Container* scope_;
    std::shared_ptr<IMoneyLootGenerator> moneyGenerator_;
};

}  // namespace tarnwell::inventory
