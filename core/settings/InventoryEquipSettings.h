#pragma once
// The items a character carries (one per slot, in slot order) and owns besides.

#include "core/saves/IInventoryItemMetadata.h"
#include "core/saves/ISlotData.h"

#include <memory>
#include <vector>

namespace tarnwell::core {

struct InventoryEquipSettings {
    std::vector<std::shared_ptr<ISlotData>> Slots;
    std::vector<std::shared_ptr<IInventoryItemMetadata>> InventoryItems;
};

}  // namespace tarnwell::core
