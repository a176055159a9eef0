#pragma once
// The stocks a weapon holds, at most one per ammunition name. The list object is shared between
// a weapon item and the weapon object it lies as after a drop, so counts changed through either
// are seen by both.

#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"

#include <memory>
#include <vector>

namespace tarnwell::inventory {

using AmmunitionList = std::vector<std::shared_ptr<core::IOrdnanaceInventoryItem>>;

}  // namespace tarnwell::inventory
