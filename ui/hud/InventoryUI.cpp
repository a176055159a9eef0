/*
 * Each callback forwards at once to the bar given at construction, passing the same slot pointer;
 * nothing is queued or kept, and each callback's null check is what makes the bar optional.
 */
#include "ui/hud/InventoryUI.h"

#include <utility>

namespace tarnwell::ui {

InventoryUI::InventoryUI(std::shared_ptr<core::IUnitActorInventoryUI> inventoryUi)
    : inventoryUi_(std::move(inventoryUi)) {}

void InventoryUI::OnDropInventoryItem(const std::shared_ptr<core::IInventorySlot>& slot) {
    if (inventoryUi_ != nullptr)
        inventoryUi_->OnDropInventoryItem(slot);
}

void InventoryUI::OnActiveSlotChange() {
    if (inventoryUi_ != nullptr)
        inventoryUi_->OnActiveSlotChange();
}

void InventoryUI::OnAddInventoryItem(const std::shared_ptr<core::IInventorySlot>& slot) {
    if (inventoryUi_ != nullptr)
        inventoryUi_->OnAddInventoryItem(slot);
}

}  // namespace tarnwell::ui
