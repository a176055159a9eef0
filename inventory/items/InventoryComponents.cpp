/*
 * Binds the inventory's component classes to text names in the registry; changing a string breaks
 * whatever still asks for the component by its old name.
 */
#include "inventory/items/InventoryComponents.h"

#include "inventory/items/Inventory.h"
#include "inventory/wielded/InventoryGameObject.h"
#include "inventory/wielded/WeaponInventoryGameObject.h"

namespace tarnwell::inventory {

void RegisterInventoryComponents(engine::ComponentRegistry& registry) {
    registry.Register<Inventory>("Inventory");
    registry.Register<InventoryGameObject>("InventoryGameObject");
    registry.Register<WeaponInventoryGameObject>("WeaponInventoryGameObject");
}

}  // namespace tarnwell::inventory
