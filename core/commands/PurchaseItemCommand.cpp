/*
 * Buys the context article in one pass: an item is made from the article's prefab name, the
 * repository is asked to purchase it, and the outcome becomes either a new label or a refusal
 * dialog. Refusals pass shared_from_this to StoreRefusal, so the command must be owned by a shared
 * pointer.
 */
#include "core/commands/PurchaseItemCommand.h"

#include "core/commands/StoreRefusal.h"

#include <stdexcept>

namespace tarnwell::core {

PurchaseItemCommand::PurchaseItemCommand(std::shared_ptr<IPlayerInventoryRepository> inventoryRepository,
                                         std::shared_ptr<IInventoryItemFactory> itemFactory,
                                         std::shared_ptr<IEventManager> eventManager,
                                         std::shared_ptr<IUserInterfaceStyleFacade> styleFacade,
                                         std::string verb, Picture image, std::string description,
                                         engine::Handle<engine::GameObject> richDescription,
                                         std::string message, std::shared_ptr<IPurchasable> context,
                                         std::shared_ptr<ICommandSystem> commandSystem)
    : CommandBase(std::move(verb), std::move(image), std::move(description), std::move(richDescription),
                  std::move(message), std::move(context), std::move(commandSystem), true, false),
      inventoryRepository_(std::move(inventoryRepository)),
      itemFactory_(std::move(itemFactory)),
      eventManager_(std::move(eventManager)),
      styleFacade_(std::move(styleFacade)) {}

void PurchaseItemCommand::ExecuteCommand(std::shared_ptr<IPurchasable> /*param*/) {
    const std::shared_ptr<IPurchasable> article = Context();
    if (article == nullptr)
        return;
    auto item = itemFactory_->Create(article->PurchasableItemPrefabName(), nullptr, {});
    InteractionResult result = InteractionResult::PurchaseFailed;
    try {
        // The call can fail in two ways: by returning a result other than Success, handled below,
        // or by throwing. Only std::runtime_error and its subclasses are caught; any other
        // exception leaves the command.
        result = inventoryRepository_->PurchaseItem(item, *article);
    } catch (const std::runtime_error& error) {
        // The save could not be read or written; the repository has kept it as it was, so
        // nothing was charged.
        StoreRefusal::Show(*eventManager_, *styleFacade_, shared_from_this(),
                           InteractionResult::PurchaseFailed, error.what());
        return;
    }
    // No message is passed here, so the dialog shows the style's own text for this result, unlike
    // the catch above, which shows the error's text.
    if (result != InteractionResult::Success) {
        StoreRefusal::Show(*eventManager_, *styleFacade_, shared_from_this(), result);
        return;
    }
    if (article->Consumable())
        return;
    // Set before the notification, so listeners that read the message back find the new label.
    SetMessage(kOwned);
    CommandUpdated()->Invoke();
}

}  // namespace tarnwell::core
