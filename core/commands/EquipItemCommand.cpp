/*
 * Toggles the context item on the character: if a slot already holds an item of the same prefab
 * name it is taken off, otherwise it is put on. Both directions touch two stores, the character's
 * live inventory and the saved active loadout, and a refusal by the save keeps the item from being
 * removed or from staying added. A change to the save is followed by a new label. Refusals pass
 * shared_from_this to StoreRefusal, so the command must be owned by a shared pointer.
 */
#include "core/commands/EquipItemCommand.h"

#include "core/commands/StoreRefusal.h"
#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"

#include <algorithm>

namespace tarnwell::core {
namespace {

// Matches by prefab name rather than by object, so the context item and the carried one may be
// different instances. Null and empty slots are passed over, and the first match wins.
std::shared_ptr<IInventorySlot> SlotHolding(const IInventory& inventory, const std::string& name) {
    for (const auto& slot : inventory.InventorySlots()) {
        if (slot != nullptr && slot->Item() != nullptr && slot->Item()->PrefabName() == name)
            return slot;
    }
    return nullptr;
}

}  // namespace

EquipItemCommand::EquipItemCommand(std::shared_ptr<IPlayerInventoryRepository> inventoryRepository,
                                   engine::Handle<engine::GameObject> character,
                                   std::shared_ptr<IInventoryItemFactory> itemFactory,
                                   std::shared_ptr<IEventManager> eventManager,
                                   std::shared_ptr<IUserInterfaceStyleFacade> styleFacade, std::string verb,
                                   Picture image, std::string description,
                                   engine::Handle<engine::GameObject> richDescription, std::string message,
                                   std::shared_ptr<IInventoryItem> context,
                                   std::shared_ptr<ICommandSystem> commandSystem)
    : CommandBase(std::move(verb), std::move(image), std::move(description), std::move(richDescription),
                  std::move(message), std::move(context), std::move(commandSystem), true, false),
      inventoryRepository_(std::move(inventoryRepository)),
      character_(std::move(character)),
      itemFactory_(std::move(itemFactory)),
      eventManager_(std::move(eventManager)),
      styleFacade_(std::move(styleFacade)) {}

void EquipItemCommand::ExecuteCommand(std::shared_ptr<IInventoryItem> /*param*/) {
    const std::shared_ptr<IInventoryItem> item = Context();
    if (item == nullptr)
        return;
    if (dynamic_cast<const IOrdnanaceInventoryItem*>(item.get()) != nullptr) {
        StoreRefusal::RaiseOperationFailed(*eventManager_, shared_from_this());
        return;
    }
    engine::GameObject* character = character_.Get();
    auto* inventory = character != nullptr ? character->GetComponent<IInventory>() : nullptr;
    if (inventory == nullptr)
        return;
    if (const auto slot = SlotHolding(*inventory, item->PrefabName()))
        Unequip(*inventory, *slot->Item());
    else
        Equip(*inventory, item->PrefabName());
}

void EquipItemCommand::Unequip(IInventory& inventory, const IInventoryItem& carried) {
    const auto& slots = inventory.InventorySlots();
    // Only filled slots count: three slots with one item give held = 1 and the removal is refused,
    // while two items give 2 and one may go.
    const auto held = std::count_if(slots.begin(), slots.end(), [](const auto& slot) {
        return slot != nullptr && slot->Item() != nullptr;
    });
    if (held <= 1) {
        Refuse(InteractionResult::MustEquipOneItem);
        return;
    }
    const std::string name = carried.PrefabName();
    const auto save = inventoryRepository_->GetPlayerInventoryData();
    if (save->ActiveLoadout && save->ActiveLoadout->Contains(name)) {
        // The save goes first, so if it refuses, the item is still carried and nothing has to be
        // undone. The repository gets a fresh item made from the name alone, without its saved
        // records.
        const auto result =
            inventoryRepository_->RemoveFromActiveLoadout(*itemFactory_->Create(name, nullptr, {}));
        if (result != InteractionResult::Success) {
            Refuse(result);
            return;
        }
        inventory.RemoveInventoryItem(carried);
        Relabel("");
        return;
    }
    // Carried without being equipped in the save: there is nothing to undo there.
    inventory.RemoveInventoryItem(carried);
}

void EquipItemCommand::Equip(IInventory& inventory, const std::string& name) {
    const auto item = SavedItem(name);
    // Here the live inventory goes first, so a lack of slots shows before the save is touched.
    if (!inventory.AddInventoryItem(item)) {
        Refuse(InteractionResult::NoAvailableSlots);
        return;
    }
    const auto result = inventoryRepository_->AddToActiveLoadout(*item);
    if (result != InteractionResult::Success) {
        // Takes the item back out, or the character would carry something the save does not have
        // equipped.
        inventory.RemoveInventoryItem(*item);
        Refuse(result);
        return;
    }
    Relabel(kEquipped);
    inventory.ActiveSlotChange(SlotHolding(inventory, name));
}

std::shared_ptr<IInventoryItem> EquipItemCommand::SavedItem(const std::string& name) const {
    auto item = itemFactory_->Create(name, nullptr, {});
    const auto save = inventoryRepository_->GetPlayerInventoryData();
    // With no saved inventory, or no entry for the name, the item stays as the factory made it.
    if (const SavedItemRecords* records = save->Inventory ? save->Inventory->Find(name) : nullptr)
        item->InitialiseFromMetaData(ToItemRecords(*records));
    return item;
}

// The message is set before the notification, so a listener that reads it back gets the new one.
void EquipItemCommand::Relabel(const std::string& message) {
    SetMessage(message);
    CommandUpdated()->Invoke();
}

void EquipItemCommand::Refuse(InteractionResult result) {
    StoreRefusal::Show(*eventManager_, *styleFacade_, shared_from_this(), result);
}

}  // namespace tarnwell::core
