#pragma once
// The inventory interface of the player in a level: it hands every report of the inventory on its
// object unchanged to the scene's inventory bar (the do-nothing bar unless a scene binds the real
// one).

#include "core/contracts/inventory/IInventoryUI.h"
#include "core/contracts/ui/IUnitActorInventoryUI.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::ui {

class InventoryUI final : public engine::Component, public core::IInventoryUI {
public:
    using Inject = engine::Deps<engine::Maybe<core::IUnitActorInventoryUI>>;

    /// Without a bar the reports go nowhere.
    explicit InventoryUI(std::shared_ptr<core::IUnitActorInventoryUI> inventoryUi);

    void OnDropInventoryItem(const std::shared_ptr<core::IInventorySlot>& slot) override;
    void OnActiveSlotChange() override;
    void OnAddInventoryItem(const std::shared_ptr<core::IInventorySlot>& slot) override;

    [[nodiscard]] const std::shared_ptr<core::IUnitActorInventoryUI>& InventoryUi() const {
        return inventoryUi_;
    }

private:
    std::shared_ptr<core::IUnitActorInventoryUI> inventoryUi_;
};

}  // namespace tarnwell::ui
