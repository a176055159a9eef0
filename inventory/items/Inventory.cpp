// The slot inventory. The wield routine is a task of this component: it waits a fixed step so
// that the object of a slot change is made in the physics phase, and a later slot change stops
// a routine still waiting, so one change never leaves two objects in the hand.

#include "inventory/items/Inventory.h"

#include "core/config/CleanName.h"
#include "core/contracts/actors/IAimIK.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/ICollectable.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "core/contracts/inventory/IInventoryUI.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/InventoryItemEventPayload.h"
#include "core/prefabs/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "inventory/items/KindOfName.h"
#include "inventory/items/OrdnanaceInventoryItem.h"
#include "inventory/items/WalletInventoryItem.h"
#include "inventory/wielded/InventoryGameObject.h"

#include <algorithm>

namespace tarnwell::inventory {

// The parameters follow the order of the Inject list in the header, so a service added to one
// belongs at the same place in the other.
Inventory::Inventory(std::shared_ptr<core::IEventManager> eventManager,
                     std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                     std::shared_ptr<core::IPrefabConfigurationProvider> config,
                     std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository)
    : eventManager_(std::move(eventManager)),
      prefabRepository_(std::move(prefabRepository)),
      config_(std::move(config)),
      inventoryRepository_(std::move(inventoryRepository)) {}

void Inventory::Init(std::vector<std::shared_ptr<core::IInventorySlot>> slots) {
    slots_ = std::move(slots);
    // A null slot is only logged and stays in the array, which is why the searches over slots_
    // below test each slot for null before using it.
    if (std::ranges::any_of(slots_, [](const auto& slot) { return slot == nullptr; }))
        engine::Log::Error("InventorySlot is null");
    // The holder gets an override set of its own, so clip swaps never reach other characters.
    auto* animator = Owner().GetComponent<engine::Animator>();
    // The cast skips a controller that is already an override set, so a second Init does not wrap
    // one override set in another.
    if (animator != nullptr && animator->Controller() != nullptr &&
        std::dynamic_pointer_cast<const engine::AnimatorOverrideController>(animator->Controller()) ==
            nullptr) {
        animator->SetController(std::make_shared<engine::AnimatorOverrideController>(animator->Controller()));
    }
}

void Inventory::Start() {
    // The name is lowered first, so "PlayerArmed" matches as "playerarmed", while the scene name
    // must equal "Level" exactly. Both are checked only here, so a holder renamed later neither
    // gains nor loses the timer.
    const std::string name = core::ToLowerInvariant(Owner().Name());
    if (name.find("player") != std::string::npos && GetWorld().ActiveSceneName() == "Level")
        InvokeRepeating("PersistInventory", kPersistDelay, kPersistInterval, [this] { PersistInventory(); });
}

void Inventory::PersistInventory() {
    inventoryRepository_->UpdateActiveLoadout(*this);
}

bool Inventory::AddInventoryItem(const std::shared_ptr<core::IInventoryItem>& item) {
    if (item == nullptr)
        return false;
    // Ammunition and wallets take no slot: they go to the repository, and this method then returns
    // before the slot search, the added event and the interface callback.
    if (dynamic_cast<const OrdnanaceInventoryItem*>(item.get()) != nullptr ||
        dynamic_cast<const WalletInventoryItem*>(item.get()) != nullptr) {
        (void)inventoryRepository_->AddItem(item);
        return true;
    }
    // Offer order: the active slot when it takes the item, the other takers in slot order, then
    // the first empty slot. A taker that refuses after all passes the item on.
    std::vector<std::shared_ptr<core::IInventorySlot>> offers;
    // The question goes to the held item, so an empty slot is no taker and can only come in
    // through the search for an empty one below.
    auto takes = [&item](const std::shared_ptr<core::IInventorySlot>& slot) {
        return slot != nullptr && slot->Item() != nullptr && slot->Item()->CanTake(*item);
    };
    if (active_ != nullptr && takes(active_))
        offers.push_back(active_);
    // Leaving out the active slot keeps it from being offered twice. With slots 1 pistol, 2
    // medkit, 3 medkit (active) and 4 empty, and items that take their own prefab name, a medkit
    // is offered to 3, then 2, then 4.
    for (const auto& slot : slots_) {
        if (slot != active_ && takes(slot))
            offers.push_back(slot);
    }
    const auto empty =
        std::ranges::find_if(slots_, [](const auto& slot) { return slot != nullptr && slot->IsEmpty(); });
    if (empty != slots_.end())
        offers.push_back(*empty);
    for (const auto& slot : offers) {
        // The first slot that accepts ends the loop, so one successful add raises one event and
        // one interface callback.
        if (!slot->Add(item))
            continue;
        eventManager_->TriggerEvent(core::EventType::OnAddedInventoryItem,
                                    std::make_shared<core::InventoryItemEventPayload>(
                                        slot, item, &Owner(), config_->GetConfigFor(item->PrefabName())));
        if (auto* ui = Owner().GetComponent<core::IInventoryUI>())
            ui->OnAddInventoryItem(slot);
        return true;
    }
    engine::Log::Info("No available space.");
    return false;
}

void Inventory::RemoveInventoryItem(const core::IInventoryItem& item) {
    // The match is by prefab name, not by object identity, and only the first matching slot is
    // emptied. When no slot matches, nothing happens.
    const auto found = std::ranges::find_if(slots_, [&item](const auto& slot) {
        return slot != nullptr && slot->Item() != nullptr && slot->Item()->PrefabName() == item.PrefabName();
    });
    if (found == slots_.end())
        return;
    const std::shared_ptr<core::IInventorySlot> slot = *found;
    // The active slot is put away before it is cleared, because ActiveSlotChange reaches the
    // wielded object through the slot's item. Clearing first would leave that object in the hand
    // with nothing pointing to it.
    if (slot == active_)
        ActiveSlotChange(nullptr);
    slot->Clear();
}

void Inventory::ActiveSlotChange(const std::shared_ptr<core::IInventorySlot>& slot) {
    // Null means empty hands: the wielded object is unwielded and destroyed, and the method
    // returns without the interface callback or the slot change event.
    if (slot == nullptr) {
        if (active_ != nullptr && active_->Item() != nullptr && active_->Item()->GameObject()) {
            UnWeildItem(active_->Item(), true);
            active_->Item()->SetGameObject(nullptr);
        }
        // A routine still waiting for its fixed step does not look at active_ again before it
        // spawns, so without this stop it would make an object for a slot no longer active.
        StopTask(wieldTask_);
        active_ = nullptr;
        return;
    }
    // The old object goes before active_ changes, while its item can still be reached. Clearing
    // the reference also lets the active slot be selected again: WeildItem then finds no object on
    // the item and makes a new one.
    if (active_ != nullptr && active_->Item() != nullptr) {
        if (auto held = active_->Item()->GameObject())
            GetWorld().Destroy(*held);
        active_->Item()->SetGameObject(nullptr);
    }
    // Set before the callback and the event, so that listeners asking for the active slot already
    // get the new one. For an empty slot the event carries a null item and a null configuration.
    active_ = slot;
    if (auto* ui = Owner().GetComponent<core::IInventoryUI>())
        ui->OnActiveSlotChange();
    const std::shared_ptr<core::IInventoryItem> item = slot->Item();
    eventManager_->TriggerEvent(
        core::EventType::OnInventoryActiveSlotChanged,
        std::make_shared<core::InventoryItemEventPayload>(
            slot, item, &Owner(), item != nullptr ? item->ItemConfiguration() : nullptr));
    // The newly selected item can already have an object of its own. It is unwielded and destroyed
    // first, because WeildItem makes nothing while the active item still has one. This path leaves
    // the animator flags below untouched.
    if (item != nullptr && item->GameObject()) {
        UnWeildItem(item, true);
        StartWield(item);
        return;
    }
    if (auto* animator = Owner().GetComponent<engine::Animator>()) {
        animator->SetBool("Aim", false);
        animator->SetBool("Wield", false);
        animator->SetLayerWeight(0, 1.0f);
    }
    // For an empty slot the item is null and no object is made, but the call still stops a routine
    // left waiting by the previous change.
    StartWield(item);
}

void Inventory::StartWield(std::shared_ptr<core::IInventoryItem> item) {
    // The old task must be stopped before its id is overwritten, as wieldTask_ is the only record
    // of it.
    StopTask(wieldTask_);
    wieldTask_ = StartTask(WeildItem(std::move(item)));
}

engine::Task Inventory::WeildItem(std::shared_ptr<core::IInventoryItem> item) {
    // Both checks run before the wait: an item that already has its object needs no second one,
    // and a dead holder draws nothing.
    if (active_ != nullptr && active_->Item() != nullptr && active_->Item()->GameObject())
        co_return;
    if (auto* damageable = Owner().GetComponent<core::IDamageable>();
        damageable != nullptr && damageable->IsDead())
        co_return;
    co_await engine::NextFixedStep();
    engine::GameObject* object = SpawnObjectItem(item);
    if (object == nullptr)
        co_return;
    // The object is recorded on the active slot's item, not on the parameter. The two agree
    // because the slot change that started this routine set active_ first, and a later change
    // would have stopped it.
    if (active_ != nullptr && active_->Item() != nullptr)
        active_->Item()->SetGameObject(object);
    // SpawnObjectItem has given the object the bone's layer; this replaces it with the holder's
    // layer for the whole hierarchy, so the order of the two decides the result.
    core::SetLayersRecursively(*object, Owner().Layer());
    if (auto* held = object->GetComponent<core::IInventoryGameObject>())
        held->Weild(&Owner(), item);
    if (auto* aim = Owner().GetComponent<core::IAimIK>())
        aim->SetTransform(object->FindChild("Aim"));
}

engine::Result<glm::vec3> Inventory::GetVectorFromConfig(const std::map<std::string, glm::vec3>& map,
                                                         const std::string& name) {
    if (auto found = map.find(name); found != map.end())
        return found->second;
    // Only a name with a dot can fall back to a default placement; a name without one goes
    // straight to the NotFound result.
    if (name.find('.') != std::string::npos) {
        if (auto found = map.find("Default." + KindOfName(name)); found != map.end())
            return found->second;
    }
    return engine::Error{engine::ErrorCode::NotFound, "Cannot locate spawn position config for:" + name};
}

engine::GameObject* Inventory::SpawnObjectItem(const std::shared_ptr<core::IInventoryItem>& item) {
    if (item == nullptr || item->ItemConfiguration() == nullptr)
        return nullptr;
    // The lookup has said so when the holder has no configuration.
    const core::IPrefabConfiguration* holderConfig = config_->GetConfigFor(&Owner());
    if (holderConfig == nullptr)
        return nullptr;
    using Placements = std::map<std::string, glm::vec3>;
    const std::string& name = item->PrefabName();
    const auto placed = GetVectorFromConfig(
        holderConfig->GetConfigurationValue<Placements>(core::Config::SpawnPosition), name);
    // When the position lookup failed, its error is passed on as the rotation result. The single
    // check below therefore covers both lookups and logs the first failure only.
    const auto turned =
        placed ? GetVectorFromConfig(
                     holderConfig->GetConfigurationValue<Placements>(core::Config::SpawnRotation), name)
               : placed;
    if (!turned) {
        engine::Log::Error("{0}", turned.Error().message);
        return nullptr;
    }
    const glm::vec3 position = placed.Value();
    const glm::vec3 rotation = turned.Value();
    const std::string path =
        holderConfig->GetConfigurationValue<std::string>(core::Config::SpawnTransformPath);
    engine::GameObject* object =
        prefabRepository_->GetGameObject(name, position, engine::Transform::FromEuler(rotation), false);
    if (object == nullptr)
        return nullptr;
    object->SetTag(Owner().Tag());
    engine::GameObject* bone = Owner().Find(path);
    if (bone == nullptr)
        engine::Log::Warning("Inventory: could not find path {0} on {1}", path, Owner().Name());
    // The local position and angles are written after the last parent change, because the
    // configured placement is relative to the bone. Written earlier, they would refer to a
    // different parent.
    object->SetParent(&Owner(), false);
    object->SetParent(bone, true);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalEulerAngles(rotation);
    if (bone != nullptr)
        core::SetLayersRecursively(*object, bone->Layer());
    return object;
}

void Inventory::UnWeildItem(const std::shared_ptr<core::IInventoryItem>& item, bool destroy) {
    if (item == nullptr || !item->GameObject())
        return;
    engine::GameObject& object = *item->GameObject();
    auto* held = object.GetComponent<core::IInventoryGameObject>();
    if (held == nullptr)
        return;
    // The component hears of the unwield while its object still exists, so destruction has to
    // follow. With destroy false, the object and the item's reference to it both stay, which
    // DropItem relies on.
    held->UnWeild(&Owner());
    if (destroy) {
        GetWorld().Destroy(object);
        item->SetGameObject(nullptr);
    }
}

void Inventory::DropItem(const std::shared_ptr<core::IInventorySlot>& slot) {
    if (slot == nullptr)
        return;
    // Only the last piece leaves the hand. With a count of 1 the item is unwielded and then
    // dropped; with a count of 3 it is dropped while the holder goes on wielding the rest. An item
    // without a scene object is not dropped.
    if (slot->Count() == 1.0f)
        UnWeildItem(slot->Item(), false);
    const auto item = slot->Item();
    if (item == nullptr || !item->GameObject())
        return;
    if (auto* held = item->GameObject()->GetComponent<core::IInventoryGameObject>())
        held->Drop(&Owner(), slot, true, core::InventoryDropContext::InventoryDrop);
}

void Inventory::Discard(const std::shared_ptr<core::IInventorySlot>& slot) {
    if (slot == nullptr || slot->Item() == nullptr)
        return;
    const auto item = slot->Item();
    const core::IPrefabConfiguration* config = item->ItemConfiguration();
    // An item configured as a collectable is left in its slot; this path is only for items without
    // those settings.
    if (config != nullptr && config->HasConfiguration(core::Config::CollectableSettings))
        return;
    // An item outside the active slot gets an object made just for this call, since Drop is a
    // method of the object's component. The item is not told of that object.
    engine::GameObject* object = slot == active_ ? item->GameObject().Get() : SpawnObjectItem(item);
    if (object == nullptr)
        return;
    if (auto* held = object->GetComponent<core::IInventoryGameObject>()) {
        held->Drop(&Owner(), slot, false, core::InventoryDropContext::Discarded);
        object->SetActive(false);
    }
}

void Inventory::OnTriggerEnter(engine::Collider& other) {
    // Other characters carry this component too, so the layer check keeps them from picking things
    // up by walking over them.
    if (Owner().Layer() != static_cast<int>(core::Layers::Player))
        return;
    engine::GameObject& touched = other.Owner();
    // Handles of destroyed pick-ups read as null and could match nothing, so they are removed to
    // keep the list from growing over a level.
    std::erase_if(taken_, [](const auto& pickup) { return pickup.Get() == nullptr; });
    if (std::any_of(taken_.begin(), taken_.end(),
                    [&](const auto& pickup) { return pickup.Get() == &touched; }))
        return;
    auto* collectable = touched.GetComponent<core::ICollectable>();
    // A refused pick-up is not recorded, so a later touch can try it again.
    if (collectable == nullptr || !collectable->Collect(Owner()))
        return;
    // Recorded before the destruction, which is still due after the call, so a second collider
    // touching the same object meanwhile is turned away above. An exception below is logged and
    // leaves the pick-up counted as taken.
    taken_.emplace_back(&touched);
    try {
        GetWorld().Destroy(touched);
        DestroyOrphans(touched);
    } catch (const std::exception& e) {
        engine::Log::Error("Failed to Destroy object: {0}", e.what());
    }
}

void Inventory::DestroyOrphans(const engine::GameObject& collected) {
    const auto held = Owner().GetComponentsInChildren<InventoryGameObject>();
    // A single held object is never treated as an orphan. With a rifle in a slot, a stray knife
    // and a medkit just collected, the rifle stays and the knife is logged and destroyed.
    if (held.size() <= 1)
        return;
    for (InventoryGameObject* object : held) {
        engine::GameObject& orphan = object->Owner();
        if (orphan.Name() == collected.Name())
            continue;
        // An object that a slot's item holds is in use, whatever its name.
        const bool inSlot = std::ranges::any_of(slots_, [&orphan](const auto& slot) {
            return slot != nullptr && slot->Item() != nullptr && slot->Item()->GameObject() == &orphan;
        });
        if (inSlot)
            continue;
        engine::Log::Warning("Found Orphaned Item: {0}", orphan.Name());
        GetWorld().Destroy(orphan);
    }
}

void Inventory::Gesture() {
    RaiseGesture(core::EventType::MeleeGesture);
}

void Inventory::BigGesture() {
    RaiseGesture(core::EventType::BigMeleeGesture);
}

void Inventory::RaiseGesture(core::EventType type) {
    // A strike counts only while the active item has its object in the scene, so an animation that
    // reaches its strike after the item was put away raises nothing.
    if (active_ == nullptr || active_->Item() == nullptr || !active_->Item()->GameObject())
        return;
    const auto item = active_->Item();
    eventManager_->TriggerEvent(type, std::make_shared<core::GameObjectEventPayload>(
                                          item->GameObject(), item->ItemConfiguration(), std::any(),
                                          engine::Handle<engine::Component>(this), &Owner()));
}

}  // namespace tarnwell::inventory
