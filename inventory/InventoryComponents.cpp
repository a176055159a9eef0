/*
 * Puts three inventory component types into the given registry, each under a name string equal to
 * its type name and without fields or references.
 */
#include "inventory/InventoryComponents.h"

#include "inventory/Inventory.h"
#include "inventory/InventoryGameObject.h"
#include "inventory/WeaponInventoryGameObject.h"

namespace tarnwell::inventory {

void RegisterInventoryComponents(engine::ComponentRegistry& registry) {
    registry.Register<Inventory>("Inventory");
    registry.Register<InventoryGameObject>("InventoryGameObject");
    registry.Register<WeaponInventoryGameObject>("WeaponInventoryGameObject");
}

}  // namespace tarnwell::inventory
