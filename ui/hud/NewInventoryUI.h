#pragma once
// The inventory interface of a character shown on a menu platform: it answers the inventory's
// callbacks and draws nothing.

#include "core/contracts/inventory/IInventoryUI.h"
#include "engine/scene/Component.h"

namespace tarnwell::ui {

class NewInventoryUI final : public engine::Component, public core::IInventoryUI {
public:
    void OnDropInventoryItem(const std::shared_ptr<core::IInventorySlot>& /*slot*/) override {}
    void OnActiveSlotChange() override {}
    void OnAddInventoryItem(const std::shared_ptr<core::IInventorySlot>& /*slot*/) override {}
};

}  // namespace tarnwell::ui
