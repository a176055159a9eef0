#pragma once
// A weapon in an inventory slot.

#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"

#include <memory>

namespace tarnwell::core {

class IWeaponInventoryItem {
public:
    virtual ~IWeaponInventoryItem() = default;
    /// The stock the weapon fires and reloads.
    [[nodiscard]] virtual std::shared_ptr<IOrdnanaceInventoryItem> CurrentAmmunition() const = 0;
};

}  // namespace tarnwell::core
