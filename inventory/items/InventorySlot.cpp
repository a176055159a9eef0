#include "inventory/items/InventorySlot.h"

namespace tarnwell::inventory {

std::optional<core::ItemMetadataList> InventorySlot::ItemMetaData() const {
    if (item_ == nullptr)
        return std::nullopt;
    return item_->GetMetaData();
}

bool InventorySlot::Add(std::shared_ptr<core::IInventoryItem> item) {
    // Stacking goes into the held item and leaves the count as it is.
    if (item_ != nullptr)
        return item_->Add(item);
    item_ = std::move(item);
    count_ += 1;
    return true;
}

void InventorySlot::Clear() {
    count_ = 0;
    item_.reset();
}

}  // namespace tarnwell::inventory
