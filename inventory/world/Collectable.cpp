/*
 * Decides what an actor gets from touching a pick-up and whether the touch counts. Collect goes
 * through the configured values first and returns at the one that applies, so CollectItem, which
 * builds an inventory item from the scene object, is the fallback. CollectItem in turn adds the
 * item, leaves a weapon lying with its remaining rounds, or swaps the item for the active one.
 * Nothing here takes the object out of the scene: the caller gets the bool, listeners the
 * ItemCollected event.
 */
#include "inventory/world/Collectable.h"

#include "core/config/CleanName.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/Layers.h"
#include "core/saves/OrdnanceInventoryItemMetaData.h"
#include "core/settings/CollectableSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "inventory/items/WalletInventoryItem.h"
#include "inventory/items/WeaponInventoryItem.h"
#include "inventory/wielded/WeaponInventoryGameObject.h"
#include "inventory/world/Powerup.h"

namespace tarnwell::inventory {
namespace {

using core::Layers;

int LayerOf(Layers layer) {
    return static_cast<int>(layer);
}

// Slots are searched in the inventory's order, so of two holding the same prefab the earlier one
// wins; null when none holds it.
std::shared_ptr<core::IInventorySlot> FirstSlotHolding(const core::IInventory& inventory,
                                                       const std::string& prefabName) {
    for (const auto& slot : inventory.InventorySlots()) {
        if (slot != nullptr && !slot->IsEmpty() && slot->Item()->PrefabName() == prefabName)
            return slot;
    }
    return nullptr;
}

// Leaves the active slot as it is when no slot holds the prefab.
void ActivateSlotHolding(core::IInventory& inventory, const std::string& prefabName) {
    if (auto slot = FirstSlotHolding(inventory, prefabName))
        inventory.ActiveSlotChange(slot);
}

// The rounds a weapon item holds in all its stocks; 0 for any other item.
std::int64_t RoundsOf(const core::IInventoryItem& item) {
    const auto* weapon = dynamic_cast<const WeaponInventoryItem*>(&item);
    if (weapon == nullptr)
        return 0;
    std::int64_t rounds = 0;
    // An unlimited stock is stored as -1 and counts as 0, so it cannot lower the sum: stocks of
    // 12, -1 and 30 give 42.
    for (const auto& stock : *weapon->Ammunition()) rounds += std::max(stock->OrdnanaceCount(), 0);
    return rounds;
}

bool HasFilledActiveSlot(const core::IInventory& inventory) {
    auto active = inventory.ActiveInventorySlot();
    return active != nullptr && !active->IsEmpty();
}

}  // namespace

Collectable::Collectable(std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                         std::shared_ptr<core::IInventoryItemFactory> itemFactory,
                         std::shared_ptr<core::IEventManager> eventManager,
                         std::shared_ptr<core::IGamePrefabRepository> prefabRepository)
    : configProvider_(std::move(configProvider)),
      itemFactory_(std::move(itemFactory)),
      eventManager_(std::move(eventManager)),
      prefabRepository_(std::move(prefabRepository)) {}

const core::IPrefabConfiguration* Collectable::OwnConfig() const {
    return configProvider_->GetConfigFor(&Owner());
}

void Collectable::Start() {
    engine::Transform& transform = GetTransform();
    // Multiplies the scale the object already has: 2 with a modifier of 0.5 becomes 1. This comes
    // before the configuration checks, so an object without settings is scaled too; a modifier set
    // after Start no longer changes the object.
    transform.SetLocalScale(transform.LocalScale() * scaleModifer_);
    const core::IPrefabConfiguration* config = OwnConfig();
    if (config == nullptr || !config->HasConfiguration(core::Config::CollectableSettings))
        return;
    const auto& settings =
        config->GetConfigurationValue<core::CollectableSettings>(core::Config::CollectableSettings);
    if (settings.SpecialEffectPrefabName.empty())
        return;
    if (engine::GameObject* effect = prefabRepository_->GetGameObject(settings.SpecialEffectPrefabName)) {
        effect->GetTransform().SetPosition(transform.Position());
        effect->SetParent(&Owner());
    }
}

void Collectable::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr)
        return;
    const int other = collision.gameObject->Layer();
    if (other == LayerOf(Layers::Player) || other == LayerOf(Layers::Enemy))
        return;
    // Pick-ups on the same layer can bump into each other in flight without settling in mid-air.
    if (other != Owner().Layer())
        MakeColletable();
}

void Collectable::MakeColletable() {
    // The body must stop being simulated before the collider becomes a trigger: a trigger is not
    // held up by the ground, so a body still under gravity would fall through it. Body and
    // collider are each optional; the layer changes regardless.
    if (auto* body = Owner().GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    if (auto* collider = Owner().GetComponent<engine::Collider>())
        collider->SetIsTrigger(true);
    Owner().SetLayer(LayerOf(Layers::Collectable));
}

bool Collectable::Collect(engine::GameObject& actor) {
    // Tested before any setting is read, so a power-up with a HealthValue restores nothing through
    // this path.
    if (Owner().GetComponent<Powerup>() != nullptr)
        return false;
    const core::IPrefabConfiguration* config = OwnConfig();
    if (config != nullptr && config->HasConfiguration(core::Config::CollectableSettings)) {
        const auto& settings =
            config->GetConfigurationValue<core::CollectableSettings>(core::Config::CollectableSettings);
        // One pick-up restores one thing: with HealthValue 25 and ShieldValue 50 the actor gets 25
        // health and no shield. An actor that is not damageable is refused here, without trying
        // the ammunition or item paths.
        if (settings.HealthValue > 0.0f || settings.ShieldValue > 0.0f) {
            auto* damageable = actor.GetComponent<core::IDamageable>();
            if (damageable == nullptr)
                return false;
            if (settings.HealthValue > 0.0f)
                damageable->RestoreHealth(settings.HealthValue);
            else
                damageable->RestoreShield(settings.ShieldValue);
            RaiseCollected(actor);
            return true;
        }
        if (settings.AmmoValue >= 1)
            return CollectAmmunition(actor, settings.AmmoValue);
    }
    return CollectItem(actor, config);
}

bool Collectable::CollectAmmunition(engine::GameObject& actor, std::int32_t amount) {
    auto* inventory = actor.GetComponent<core::IInventory>();
    if (inventory == nullptr || !HasFilledActiveSlot(*inventory))
        return false;
    auto held = inventory->ActiveInventorySlot()->Item();
    auto* weapon = dynamic_cast<core::IWeaponInventoryItem*>(held.get());
    const core::IPrefabConfiguration* weaponConfig = held->ItemConfiguration();
    // The order matters: the weapon settings are read only once the item is known to be a weapon
    // with current ammunition and a configuration. A melee weapon has no use for rounds, so the
    // pick-up stays.
    if (weapon == nullptr || weapon->CurrentAmmunition() == nullptr || weaponConfig == nullptr ||
        weaponConfig->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings).IsMelee)
        return false;
    const std::string ammunition = weapon->CurrentAmmunition()->OrdnancePrefabName();
    auto stock = itemFactory_->Create(ammunition, &Owner(), {});
    // The pick-up does not name a kind of ammunition; it takes that of the active weapon. An
    // AmmoValue of 30 becomes a stock of 30 rounds of whatever that weapon currently fires.
    stock->InitialiseFromMetaData(
        {std::make_shared<core::OrdnanceInventoryItemMetaData>(ammunition, amount)});
    if (!inventory->AddInventoryItem(stock))
        return false;
    RaiseCollected(actor);
    return true;
}

bool Collectable::CollectItem(engine::GameObject& actor, const core::IPrefabConfiguration* config) {
    auto* inventory = actor.GetComponent<core::IInventory>();
    // An object hanging under another one is not free to be taken as an item.
    if (config == nullptr || inventory == nullptr || Owner().Parent() != nullptr)
        return false;
    auto item = itemFactory_->Create(core::GetCleanName(&Owner()), &Owner(), {});
    // Counted before the add, because a refused weapon may still have given rounds to a held one;
    // the comparison further down needs the earlier figure.
    const std::int64_t rounds = RoundsOf(*item);
    const bool taken = inventory->AddInventoryItem(item);
    const bool isWeapon = dynamic_cast<core::IWeaponInventoryItem*>(item.get()) != nullptr;
    // Ammunition and money return here, so a refused one never reaches the swap below and cannot
    // make the actor drop the active item.
    if (dynamic_cast<core::IOrdnanaceInventoryItem*>(item.get()) != nullptr ||
        dynamic_cast<WalletInventoryItem*>(item.get()) != nullptr) {
        RaiseCollected(actor);
        return taken;
    }
    if (taken) {
        if (isWeapon) {
            engine::Log::Info("Item collected.");
            ActivateSlotHolding(*inventory, item->PrefabName());
        }
        RaiseCollected(actor);
        return true;
    }
    // A weapon that topped up a held one keeps the rest where it lies; so does one the wielded
    // weapon shares its rounds with: swapping them would trade like for like, and back again at
    // the next touch.
    const auto active = inventory->ActiveInventorySlot();
    const bool likeTheWielded =
        active != nullptr && active->Item() != nullptr && active->Item()->CanTake(*item);
    // With 30 rounds before the add and 12 after it, 18 went to a held weapon: the lying one keeps
    // the 12 and the touch answers false, without an event.
    if (isWeapon && (RoundsOf(*item) < rounds || likeTheWielded)) {
        KeepRoundsLeft(*item);
        return false;
    }
    if (!HasFilledActiveSlot(*inventory))
        return false;
    // The drop has to come before the second add, since it is what frees a place for the item that
    // was just refused.
    inventory->DropItem(inventory->ActiveInventorySlot());
    if (!inventory->AddInventoryItem(item))
        return false;
    ActivateSlotHolding(*inventory, item->PrefabName());
    return true;
}

void Collectable::KeepRoundsLeft(const core::IInventoryItem& item) {
    const auto* weapon = dynamic_cast<const WeaponInventoryItem*>(&item);
    auto* lying = Owner().GetComponent<WeaponInventoryGameObject>();
    if (weapon == nullptr || lying == nullptr)
        return;
    // List and current stock are replaced together, so the lying weapon's current stock matches
    // the list it now carries.
    lying->SetAmmunition(weapon->Ammunition());
    lying->SetCurrentAmmunition(weapon->CurrentAmmunition());
}

void Collectable::RaiseCollected(engine::GameObject& actor) {
    eventManager_->TriggerEvent(
        core::EventType::ItemCollected,
        std::make_shared<core::GameObjectEventPayload>(&Owner(), OwnConfig(), std::any{}, this, &actor));
}

}  // namespace tarnwell::inventory
