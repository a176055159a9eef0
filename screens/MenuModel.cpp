#include "screens/MenuModel.h"

#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "engine/scene/SharedRandom.h"

#include <cstdint>

namespace tarnwell::screens {
namespace {

core::IInventoryGameObject* WieldedOf(const std::shared_ptr<core::IInventoryItem>& item) {
    engine::GameObject* object = item != nullptr ? item->GameObject().Get() : nullptr;
    return object != nullptr ? object->GetComponent<core::IInventoryGameObject>() : nullptr;
}

}  // namespace

std::shared_ptr<core::IInventoryItem> MenuModel::ActiveItem(const engine::GameObject& model) {
    auto* inventory = model.GetComponent<core::IInventory>();
    const auto slot = inventory != nullptr ? inventory->ActiveInventorySlot() : nullptr;
    return slot != nullptr ? slot->Item() : nullptr;
}

void MenuModel::Wield(engine::GameObject& model, bool raised) {
    const auto item = ActiveItem(model);
    if (auto* wielded = WieldedOf(item)) {
        if (raised)
            wielded->Activate(&model, item);
        else
            wielded->DeActivate(&model, item);
    }
}

int MenuModel::DrawWait(int gestureDelay, double now) {
    engine::SeedSharedRandom(static_cast<std::uint32_t>(static_cast<std::int64_t>(now)));
    return engine::RandomRange(gestureDelay - gestureDelay / 2, gestureDelay + gestureDelay / 2);
}

void MenuModel::IdleAction(engine::GameObject& model, int gestureDelay, int r, double now,
                           double& lastActionTime, const core::IPrefabConfigurationProvider& configProvider,
                           core::IGestures& gestures) {
    if (now - lastActionTime <= r)
        return;
    if (gestureDelay - gestureDelay / 3 < r && r < gestureDelay + gestureDelay / 3) {
        Wield(model, true);
    } else if (configProvider.GetConfigFor(&model) != nullptr) {
        Wield(model, false);
        gestures.MakeRandomGesture(model, core::BehaviouralState::Unsuspecting, false);
    }
    lastActionTime = now;
}

}  // namespace tarnwell::screens
