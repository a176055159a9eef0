/*
 * Forwards Create to the real factory, fetched on first use, and passes an empty record list.
 */
#include "inventory/items/InventoryItemFactoryFacade.h"

namespace tarnwell::inventory {

InventoryItemFactoryFacade::InventoryItemFactoryFacade(engine::Container& scope)
    : source_([&scope] { return scope.Resolve<core::IInventoryItemFactory>(); }) {}

std::shared_ptr<core::IInventoryItem> InventoryItemFactoryFacade::Create(
    std::string_view inventoryItemPrefabName, engine::GameObject* itemGameObject) {
    // The local shared pointer keeps the factory alive until the call ends, since the member is
    // weak.
    auto factory = itemFactory_.lock();
    if (factory == nullptr) {
        factory = source_();
        itemFactory_ = factory;
    }
    return factory->Create(inventoryItemPrefabName, itemGameObject, {});
}

}  // namespace tarnwell::inventory
