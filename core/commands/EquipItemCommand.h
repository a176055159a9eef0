#pragma once
// The command of a loadout button: equips its owned item on the shown character or takes it off.
// The save and the carried inventory change together or not at all: an item is carried only
// once the save has it equipped, and put down only once the save has let it go. The last
// carried item cannot be put down; ammunition is not equipped (only `OperationFailed`).

#include "core/commands/CommandBase.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace tarnwell::core {

class EquipItemCommand final : public CommandBase<std::shared_ptr<IInventoryItem>>,
                               public std::enable_shared_from_this<EquipItemCommand> {
public:
    static constexpr const char* kEquipped = "Equipped";

    /// `character` carries the inventory shown by the loadout; a destroyed one makes the command
    /// do nothing. `commandSystem` may be none: always enabled.
    EquipItemCommand(std::shared_ptr<IPlayerInventoryRepository> inventoryRepository,
                     engine::Handle<engine::GameObject> character,
                     std::shared_ptr<IInventoryItemFactory> itemFactory,
                     std::shared_ptr<IEventManager> eventManager,
                     std::shared_ptr<IUserInterfaceStyleFacade> styleFacade, std::string verb, Picture image,
                     std::string description, engine::Handle<engine::GameObject> richDescription,
                     std::string message, std::shared_ptr<IInventoryItem> context,
                     std::shared_ptr<ICommandSystem> commandSystem);

protected:
    /// The parameter is not used: the command always works on its context.
    void ExecuteCommand(std::shared_ptr<IInventoryItem> param) override;

private:
    void Unequip(IInventory& inventory, const IInventoryItem& carried);
    void Equip(IInventory& inventory, const std::string& name);
    /// A fresh item of the name with its saved records.
    [[nodiscard]] std::shared_ptr<IInventoryItem> SavedItem(const std::string& name) const;
    void Relabel(const std::string& message);
    void Refuse(InteractionResult result);

    std::shared_ptr<IPlayerInventoryRepository> inventoryRepository_;
    engine::Handle<engine::GameObject> character_;
    std::shared_ptr<IInventoryItemFactory> itemFactory_;
    std::shared_ptr<IEventManager> eventManager_;
    std::shared_ptr<IUserInterfaceStyleFacade> styleFacade_;
};

}  // namespace tarnwell::core
