#include "inventory/InventorySlot.h"

namespace tarnwell::inventory {

std::optional<core::ItemMetadataList> InventorySlot::ItemMetaData() const {
    if (item_ == nullptr)
        return std::nullopt;
    return item_->GetMetaData();
}

void InventorySlot::Add(std::shared_ptr<core::IInventoryItem> item) {
    if (item_ != nullptr) {
        // Stacking goes into the held item; whether it took anything is the inventory's question.
        item_->Add(item);
        return;
    }
    item_ = std::move(item);
    count_ += 1;
}

void InventorySlot::Clear() {
    count_ = 0;
    item_.reset();
}

}  // namespace tarnwell::inventory
