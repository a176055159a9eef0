#pragma once
// The slot inventory that every armed character carries: a fixed array of slots, at most one of
// them active, whose item is wielded as a scene object of its own.

#include "core/contracts/inventory/IInventorySlot.h"

#include <memory>
#include <vector>

namespace tarnwell::core {

class IInventory {
public:
    virtual ~IInventory() = default;

    /// None when no slot is active.
    [[nodiscard]] virtual std::shared_ptr<IInventorySlot> ActiveInventorySlot() const = 0;
    /// The slots, fixed by Init.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<IInventorySlot>>& InventorySlots() const = 0;
    [[nodiscard]] virtual bool IsWielding() const = 0;
    virtual void SetIsWielding(bool wielding) = 0;
    /// Drops the slot's item where the holder stands.
    virtual void DropItem(const std::shared_ptr<IInventorySlot>& slot) = 0;
    /// Drops the slot's item without animation; used when the holder dies.
    virtual void Discard(const std::shared_ptr<IInventorySlot>& slot) = 0;
    /// Makes the slot active and wields its item; none unwields and leaves no slot active.
    virtual void ActiveSlotChange(const std::shared_ptr<IInventorySlot>& slot) = 0;
    /// True when the item was taken.
    virtual bool AddInventoryItem(const std::shared_ptr<IInventoryItem>& item) = 0;
    /// Empties the slot that holds an item of the same template.
    virtual void RemoveInventoryItem(const IInventoryItem& item) = 0;
    /// Takes the slot array; called once, right after the inventory is made.
    virtual void Init(std::vector<std::shared_ptr<IInventorySlot>> slots) = 0;
};

}  // namespace tarnwell::core
