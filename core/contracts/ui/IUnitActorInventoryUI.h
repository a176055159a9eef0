#pragma once
// The heads-up inventory bar of a character: the slot buttons that an `InventoryUI` component
// redraws when its inventory changes. Scenes without such a bar bind one that does nothing.

#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventorySlot.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

class IUnitActorInventoryUI {
public:
    virtual ~IUnitActorInventoryUI() = default;

    /// Builds the bar for `inventory` of `inventoryHolder` under `parentUIElement` (may be null).
    /// The objects are borrowed for the call; a bar that keeps them keeps handles.
    virtual void Initialise(IInventory& inventory, engine::GameObject& inventoryHolder,
                            engine::GameObject* parentUIElement) = 0;
    virtual void OnActiveSlotChange() = 0;
    virtual void OnAddInventoryItem(const std::shared_ptr<IInventorySlot>& inventorySlot) = 0;
    virtual void OnDropInventoryItem(const std::shared_ptr<IInventorySlot>& inventorySlot) = 0;
};

}  // namespace tarnwell::core
