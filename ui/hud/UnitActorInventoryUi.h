#pragma once
// The inventory bar of a character: one slot button ("InventoryButton.UIElement") for each slot
// of its inventory in the display's "InventoryPanel", with the item's picture and count, a border
// on the active slot and, in the display's "ActionPanel", one button for each command the active
// item offers. A slot button makes its slot the active one.
//
// No scene binds it by default (the do-nothing bar is bound everywhere); a scene that binds it in
// its place gets the bar from the level's call of Initialise and the player's InventoryUI.

#include "core/commands/ICommand.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/IUnitActorInventoryUI.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "ui/hud/UiSlot.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::ui {

class UnitActorInventoryUi final : public core::IUnitActorInventoryUI {
public:
    using Inject = engine::Deps<engine::Maybe<core::IGuiStrategy>, engine::Maybe<core::ISnapshotFactory>>;

    UnitActorInventoryUi(std::shared_ptr<core::IGuiStrategy> guiStrategy,
                         std::shared_ptr<core::ISnapshotFactory> snapshotFactory);

    /// Without an "InventoryPanel" under `parentUIElement` (or without the interface factory) no
    /// bar is built and the reports that follow are ignored; a warning says so.
    void Initialise(core::IInventory& inventory, engine::GameObject& inventoryHolder,
                    engine::GameObject* parentUIElement) override;
    void OnActiveSlotChange() override;
    void OnAddInventoryItem(const std::shared_ptr<core::IInventorySlot>& slot) override;
    void OnDropInventoryItem(const std::shared_ptr<core::IInventorySlot>& slot) override;

    /// The slot holders, in slot order.
    [[nodiscard]] std::vector<UiSlot*> Slots() const;
    /// The command buttons of the active item, in order.
    [[nodiscard]] std::vector<engine::GameObject*> CommandButtons() const;

private:
    [[nodiscard]] UiSlot* SlotOf(const core::IInventorySlot* slot) const;
    [[nodiscard]] core::IInventory* Inventory() const;
    void ShowBorder(const UiSlot& active) const;
    void AddCommandButtons(const std::shared_ptr<core::IInventorySlot>& slot);

    engine::Handle<engine::GameObject> menuContainer_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory_;
    engine::Handle<engine::GameObject> inventoryHolder_;
    engine::Handle<engine::Component> inventory_;
    std::vector<engine::Handle<UiSlot>> playerUiInventory_;
    std::string linkContent_ = "Link Content";
    std::vector<engine::Handle<engine::GameObject>> activeInventoryItemButtons_;
    engine::Handle<engine::GameObject> interactionPanel_;
    std::shared_ptr<core::ICommand> slotChangeCommand_;
};

}  // namespace tarnwell::ui
