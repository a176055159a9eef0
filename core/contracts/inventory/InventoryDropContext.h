#pragma once
// Why an item left an inventory; the extra value of OnDropInventoryItem.

namespace tarnwell::core {

enum class InventoryDropContext {
    InventoryDrop = 0,  ///< dropped by the holder
    Discarded = 1,      ///< discarded when a character dies
    Spawned = 2,        ///< nothing raises it
    Loot = 3,           ///< thrown out as loot
};

}  // namespace tarnwell::core
