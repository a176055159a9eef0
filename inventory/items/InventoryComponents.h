#pragma once
// Registers the inventory's scene components under their type names, so templates and composers
// can attach them: "Inventory", "InventoryGameObject" and "WeaponInventoryGameObject".

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::inventory {

void RegisterInventoryComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::inventory
