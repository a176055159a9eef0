#include "inventory/InventoryItem.h"

namespace tarnwell::inventory {

std::vector<std::shared_ptr<core::SlotCommand>> InventoryItem::GetCommands(
    engine::Handle<engine::GameObject>) {
    // The drop and use commands belong to the item commands, which build on this model; until
    // they join, a plain item offers none.
    return {};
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
    return ordnance;
}

core::ItemMetadataList InventoryItem::GetMetaData() const {
    return {};
}

}  // namespace tarnwell::inventory
