#pragma once
// What the player save learns from the inventory: owned items added, the loadout equipped and
// unequipped, the carried items' records copied back. The save itself stays a plain record.

#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryItem.h"
#include "core/contracts/inventory/IInventoryItemFactoryFacade.h"
#include "core/saves/PlayerInventoryData.h"

#include <memory>

namespace tarnwell::progress {

/// Adds an owned item: a weapon under its template name unless owned; an ammunition stock
/// merged into (or added as) the entry of its AmmoPrefab, rebuilt through the factory; other
/// items change nothing. A stock whose AmmoPrefab is empty, or that has no configuration, is not
/// saved (logged). Throws the configuration error when a stock lacks AmmoSettings.
void AddToInventory(core::PlayerInventoryData& save, const std::shared_ptr<core::IInventoryItem>& item,
                    core::IInventoryItemFactoryFacade& itemFactory);
/// Equips by template name unless equipped.
void AddToActiveLoadout(core::PlayerInventoryData& save, const core::IInventoryItem& item);
/// Unequips by template name when equipped.
void RemoveFromActiveLoadout(core::PlayerInventoryData& save, const core::IInventoryItem& item);
/// Copies the current records of every carried item that is owned into Inventory.
void UpdateInventory(core::PlayerInventoryData& save, const core::IInventory& inventory);

}  // namespace tarnwell::progress
