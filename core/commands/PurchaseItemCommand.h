#pragma once
// The command of a store button: buys its article through the player inventory repository. A
// bought weapon relabels the button "Owned"; a consumable leaves it as it was. A refusal shows
// its feedback dialog; a purchase whose save could not be written is not charged and shows the
// write's error as the failed purchase's dialog.

#include "core/commands/CommandBase.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/saves/IPurchasable.h"

#include <memory>
#include <string>

namespace tarnwell::core {

class PurchaseItemCommand final : public CommandBase<std::shared_ptr<IPurchasable>>,
                                  public std::enable_shared_from_this<PurchaseItemCommand> {
public:
    static constexpr const char* kOwned = "Owned";

    /// `commandSystem` may be none: always enabled.
    PurchaseItemCommand(std::shared_ptr<IPlayerInventoryRepository> inventoryRepository,
                        std::shared_ptr<IInventoryItemFactory> itemFactory,
                        std::shared_ptr<IEventManager> eventManager,
                        std::shared_ptr<IUserInterfaceStyleFacade> styleFacade, std::string verb,
                        Picture image, std::string description,
                        engine::Handle<engine::GameObject> richDescription, std::string message,
                        std::shared_ptr<IPurchasable> context, std::shared_ptr<ICommandSystem> commandSystem);

protected:
    /// The parameter is not used: the command always buys its context.
    void ExecuteCommand(std::shared_ptr<IPurchasable> param) override;

private:
    std::shared_ptr<IPlayerInventoryRepository> inventoryRepository_;
    std::shared_ptr<IInventoryItemFactory> itemFactory_;
    std::shared_ptr<IEventManager> eventManager_;
    std::shared_ptr<IUserInterfaceStyleFacade> styleFacade_;
};

}  // namespace tarnwell::core
