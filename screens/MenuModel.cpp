/*
 * Creates the character and pedestal models and drives the character's pose. A menu takes the name
 * from the save, makes the model, presents it once and then calls the idle action repeatedly with
 * a freshly drawn wait. Nothing is stored here: the time of the last action belongs to the caller.
 * A missing save, prefab, inventory or item ends a step quietly.
 */
#include "screens/MenuModel.h"

#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "core/prefabs/EntityComposers.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SharedRandom.h"

#include <cstdint>

namespace tarnwell::screens {
namespace {

// A null at any link, the item, its object or the component, gives null, so Wield needs a single
// check.
core::IInventoryGameObject* WieldedOf(const std::shared_ptr<core::IInventoryItem>& item) {
    engine::GameObject* object = item != nullptr ? item->GameObject().Get() : nullptr;
    return object != nullptr ? object->GetComponent<core::IInventoryGameObject>() : nullptr;
}

}  // namespace

std::string MenuModel::CharacterOf(core::IPlayerInventoryRepository& inventoryRepository) {
    const auto save = inventoryRepository.GetPlayerInventoryData();
    return save != nullptr ? save->PlayerCharacterPrefabName.value_or("") : "";
}

engine::GameObject* MenuModel::MakeCharacter(core::IGamePrefabRepository& prefabRepository,
                                             const std::string& character, engine::Container& container) {
    engine::GameObject* model = prefabRepository.GetPrefabInstance(character);
    if (model == nullptr)
        return nullptr;
    // The composers are optional: when the container has none, the model is returned as the
    // repository made it.
    if (const auto composers = container.TryResolve<core::EntityComposers>())
        core::EntityComposers::Apply(composers->AsAnimatedStaticUnitActor, *model, container);
    return model;
}

engine::GameObject* MenuModel::MakePedestal(core::IGamePrefabRepository& prefabRepository,
                                            const core::GameSettings& settings,
                                            engine::Container& container) {
    // An empty name means that no pedestal is wanted, so the repository is not asked.
    if (settings.ModelPlatformPrefabName.empty())
        return nullptr;
    engine::GameObject* platform = prefabRepository.GetPrefabInstance(settings.ModelPlatformPrefabName);
    if (platform == nullptr)
        return nullptr;
    if (const auto composers = container.TryResolve<core::EntityComposers>())
        core::EntityComposers::Apply(composers->As3DPlatform, *platform, container);
    return platform;
}

void MenuModel::Present(engine::GameObject& model) {
    // The slot has to be activated before Wield, which acts on the item of whichever slot is
    // active.
    if (auto* inventory = model.GetComponent<core::IInventory>();
        inventory != nullptr && !inventory->InventorySlots().empty())
        inventory->ActiveSlotChange(inventory->InventorySlots().front());
    Wield(model, false);
    if (auto* animator = model.GetComponent<engine::Animator>())
        animator->SetFloat("Direction", 1.0f);
}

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
    // Times 12.3 and 12.9 both seed with 12 and draw the same wait. The cast goes through a 64-bit
    // integer because converting a negative or too large double straight to an unsigned type is
    // undefined. Other users of the shared generator are reseeded too.
    engine::SeedSharedRandom(static_cast<std::uint32_t>(static_cast<std::int64_t>(now)));
    // Integer halves: a delay of 21 gives the bounds 11 and 31, the upper one excluded.
    return engine::RandomRange(gestureDelay - gestureDelay / 2, gestureDelay + gestureDelay / 2);
}

void MenuModel::IdleAction(engine::GameObject& model, int gestureDelay, int r, double now,
                           double& lastActionTime, const core::IPrefabConfigurationProvider& configProvider,
                           core::IGestures& gestures) {
    // The caller may draw a new r each second, so the action comes once a draw falls below the
    // elapsed time: after 15 seconds a draw of 20 still waits, and a draw of 12 acts.
    if (now - lastActionTime <= r)
        return;
    // With a delay of 21 the third is 7, so 15 to 27 raise the item, while 11 to 14 and 28 to 30
    // gesture.
    if (gestureDelay - gestureDelay / 3 < r && r < gestureDelay + gestureDelay / 3) {
        Wield(model, true);
    } else if (configProvider.GetConfigFor(&model) != nullptr) {
        Wield(model, false);
        gestures.MakeRandomGesture(model, core::BehaviouralState::Unsuspecting, false);
    }
    // Restarted even when the model has no configuration and nothing was done, so the next attempt
    // waits again.
    lastActionTime = now;
}

}  // namespace tarnwell::screens
