#pragma once
// The callbacks an inventory makes to an interface component on the same character (the heads-up
// display's inventory wheel).

#include "core/contracts/inventory/IInventorySlot.h"

#include <memory>

namespace tarnwell::core {

class IInventoryUI {
public:
    virtual ~IInventoryUI() = default;

    /// The slot's count was lowered by a drop.
    virtual void OnDropInventoryItem(const std::shared_ptr<IInventorySlot>& slot) = 0;
    /// The active slot, or the content of a slot, changed.
    virtual void OnActiveSlotChange() = 0;
    /// An item went into the slot.
    virtual void OnAddInventoryItem(const std::shared_ptr<IInventorySlot>& slot) = 0;
};

}  // namespace tarnwell::core
