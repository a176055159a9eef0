/*
 * Supplies the defaults of a plain item, which refuses to stack and keeps no records; derived
 * kinds override what differs.
 */
#include "inventory/items/InventoryItem.h"

#include "inventory/items/InventoryCommands.h"

namespace tarnwell::inventory {

std::vector<std::shared_ptr<core::SlotCommand>> InventoryItem::GetCommands(
    engine::Handle<engine::GameObject> wielder) {
    // New commands are made on each call, and each holds its own copy of the wielder handle.
    return {std::make_shared<ItemDropCommand>(wielder), std::make_shared<ItemUseCommand>(wielder)};
}

bool InventoryItem::Add(const std::shared_ptr<core::IInventoryItem>&) {
    return false;
}

void InventoryItem::Remove(const std::shared_ptr<core::IInventoryItem>&) {}

bool InventoryItem::CanTake(const core::IInventoryItem& item) const {
    return item.PrefabName() == prefabName_;
}

void InventoryItem::InitialiseFromMetaData(const core::ItemMetadataList&) {}

std::shared_ptr<core::IOrdnanaceInventoryItem> InventoryItem::Reload(
    std::shared_ptr<core::IOrdnanaceInventoryItem> ordnance) {
    // Since the same stock comes back, ReloadCommand stores the count it read.
    return ordnance;
}

core::ItemMetadataList InventoryItem::GetMetaData() const {
    return {};
}

}  // namespace tarnwell::inventory
