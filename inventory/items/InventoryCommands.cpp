/*
 * Carries out a wielder's actions on a slot: make it active, or fire, drop, use or reload its
 * item. Each command checks at the time of the call that the slot has what the action needs, then
 * hands the work on. Firing and using go to a component on the item's scene object, dropping and
 * slot changes go to the inventory, and reloading passes stored ammunition to the item and writes
 * the rest back.
 */
#include "inventory/items/InventoryCommands.h"

#include "core/commands/CommandVerbs.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "core/settings/WeaponSettings.h"
#include "inventory/items/OrdnanaceInventoryItem.h"

namespace tarnwell::inventory {

namespace {

// Walks from slot to item to scene object to component; a gap at any step gives null, so firing
// and using need a single test. An item with no scene object is neither fired nor used.
core::IInventoryGameObject* HeldObjectOf(const std::shared_ptr<core::IInventorySlot>& slot) {
    if (slot == nullptr || slot->Item() == nullptr || !slot->Item()->GameObject())
        return nullptr;
    return slot->Item()->GameObject()->GetComponent<core::IInventoryGameObject>();
}

}  // namespace

// The handle is typed to the component base, so Execute has to cast back to reach the inventory
// interface.
ActiveSlotChangeCommand::ActiveSlotChangeCommand(core::IInventory& inventory)
    : InventoryCommand("", false), inventory_(dynamic_cast<engine::Component*>(&inventory)) {}

void ActiveSlotChangeCommand::Execute(std::any payload) {
    const std::shared_ptr<core::IInventorySlot> slot = SlotOf(payload);
    // Just the slot itself is tested, not its item, so an empty slot can become active too.
    if (slot == nullptr || !inventory_)
        return;
    if (auto* inventory = dynamic_cast<core::IInventory*>(inventory_.Get()))
        inventory->ActiveSlotChange(slot);
}

FireCommand::FireCommand(std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository,
                         const core::IPrefabConfiguration* prefabConfiguration,
                         engine::Handle<engine::GameObject> wielder)
    : InventoryCommand(std::string(core::CommandVerbs::Trigger), true),
      gamePrefabRepository_(std::move(gamePrefabRepository)),
      prefabConfiguration_(prefabConfiguration),
      wielder_(std::move(wielder)) {}

void FireCommand::Execute(std::shared_ptr<core::IInventorySlot> slot) {
    if (auto* held = HeldObjectOf(slot))
        held->Trigger(wielder_, slot);
}

ItemDropCommand::ItemDropCommand(engine::Handle<engine::GameObject> wielder)
    : InventoryCommand("Drop", false), wielder_(std::move(wielder)) {}

void ItemDropCommand::Execute(std::shared_ptr<core::IInventorySlot> slot) {
    if (slot == nullptr || slot->Item() == nullptr || !wielder_)
        return;
    // The inventory is looked up through the wielder at each call; a wielder without one drops
    // nothing.
    if (auto* inventory = wielder_->GetComponent<core::IInventory>())
        inventory->DropItem(slot);
}

ItemUseCommand::ItemUseCommand(engine::Handle<engine::GameObject> wielder)
    : InventoryCommand("Use", false), wielder_(std::move(wielder)) {}

void ItemUseCommand::Execute(std::shared_ptr<core::IInventorySlot> slot) {
    if (auto* held = HeldObjectOf(slot))
        held->Use(wielder_, slot);
}

ReloadCommand::ReloadCommand(std::shared_ptr<core::IPlayerInventoryRepositoryProxy> inventoryRepository,
                             engine::Handle<engine::GameObject> wielder)
    : CommandBase("Reload", nullptr, "", nullptr, "", nullptr, nullptr, true, false),
      inventoryRepository_(std::move(inventoryRepository)),
      wielder_(std::move(wielder)) {}

void ReloadCommand::ExecuteCommand(std::shared_ptr<core::IInventorySlot> slot) {
    // Other characters' magazines are their own; the player's save is not theirs to draw on.
    if (!wielder_ || !wielder_->CompareTag("Player"))
        return;
    if (slot == nullptr || slot->Item() == nullptr)
        return;
    // This copy keeps the item alive through the reload, even if the slot is cleared meanwhile.
    const std::shared_ptr<core::IInventoryItem> item = slot->Item();
    const core::IPrefabConfiguration* config = item->ItemConfiguration();
    // Items without weapon settings stop here, before the read below asks for a key they lack.
    if (config == nullptr || !config->HasConfiguration(core::Config::WeaponSettings))
        return;
    const std::string& ammunition =
        config->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings).AmmoPrefab;
    if (ammunition.empty())
        return;
    const std::shared_ptr<core::IOrdnanaceInventoryItem> stock =
        inventoryRepository_->GetOrdnance(ammunition);
    if (stock == nullptr || stock->OrdnanaceCount() <= 0)
        return;
    // The item decides what it takes from the stock; a null result skips the write-back.
    const std::shared_ptr<core::IOrdnanaceInventoryItem> rest = item->Reload(stock);
    if (rest != nullptr)
        inventoryRepository_->UpdateOrdnance(*rest);
}

}  // namespace tarnwell::inventory
