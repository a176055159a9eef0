#include "inventory/world/CollectableMoneyDropMethod.h"

#include "engine/scene/GameObject.h"

namespace tarnwell::inventory {

CollectableMoneyDropMethod::CollectableMoneyDropMethod(engine::Container& scope) : scope_(&scope) {}

IMoneyLootGenerator& CollectableMoneyDropMethod::Generator() {
    if (moneyGenerator_ == nullptr)
        moneyGenerator_ = scope_->TryResolve<IMoneyLootGenerator>();
    if (moneyGenerator_ == nullptr)
        moneyGenerator_ = scope_->Instantiate<MoneyLootGenerator>();
    return *moneyGenerator_;
}

engine::GameObject* CollectableMoneyDropMethod::Drop(const std::shared_ptr<core::IInventorySlot>& /*slot*/,
                                                     const glm::vec3& position, const glm::quat& rotation) {
    // The generator's pick-ups are fresh instances of their own: they are moved to the drop point
    // rather than copied, so no second pick-up stays behind where the template put the first.
    engine::GameObject* first = nullptr;
    for (engine::GameObject* money : Generator().GetMoney(1.0f)) {
        money->SetParent(nullptr, true);
        money->GetTransform().SetPosition(position);
        money->GetTransform().SetRotation(rotation);
        money->SetActive(true);
        if (first == nullptr)
            first = money;
    }
    return first;
}

}  // namespace tarnwell::inventory
