#pragma once
// The default inventory bar of every scene: a character's inventory interface may always call
// it, and it draws nothing.

#include "core/contracts/ui/IUnitActorInventoryUI.h"

namespace tarnwell::game {

class EmptyUnitActorInventoryUi final : public core::IUnitActorInventoryUI {
public:
    void Initialise(core::IInventory& /*inventory*/, engine::GameObject& /*inventoryHolder*/,
                    engine::GameObject* /*parentUIElement*/) override {}
    void OnActiveSlotChange() override {}
    void OnAddInventoryItem(const std::shared_ptr<core::IInventorySlot>& /*inventorySlot*/) override {}
    void OnDropInventoryItem(const std::shared_ptr<core::IInventorySlot>& /*inventorySlot*/) override {}
};

}  // namespace tarnwell::game
