#pragma once
// The inventories of characters: a non-player character's from its InventoryEquipSettings, and
// the player's loadout rule (a multiplayer level's fixed loadout; else the saved active loadout;
// else, at the first start, the character's defaults, which then become the saved loadout).

#include "core/config/IPrefabConfiguration.h"
#include "core/levels/ILevel.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::core {

/// An inventory with one empty slot per non-ammunition entry of InventoryEquipSettings, else as
/// many as the player save's loadout slot count.
void CreateInventory(engine::GameObject& object, engine::Container& scope,
                     const IPrefabConfiguration& config);
/// The non-ammunition entries of InventoryEquipSettings, each made and added in order.
void PopulateInventory(engine::GameObject& object, engine::Container& scope,
                       const IPrefabConfiguration& config);
/// An inventory with as many empty slots as the player save's loadout slot count.
void CreatePlayerInventory(engine::GameObject& object, engine::Container& scope);
/// The loadout rule; `level` may be none (menus, or no current level).
void PopulatePlayerInventory(engine::GameObject& object, engine::Container& scope,
                             const IPrefabConfiguration& config, const ILevel* level);

}  // namespace tarnwell::core
