#pragma once
// The player's ammunition stock, for the inventory items: the two ammunition operations of the
// player inventory repository without the whole contract.

#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"

#include <memory>
#include <string_view>

namespace tarnwell::core {

class IPlayerInventoryRepositoryProxy {
public:
    virtual ~IPlayerInventoryRepositoryProxy() = default;
    /// A new stock rebuilt from the save, or none when the player owns no such stock.
    [[nodiscard]] virtual std::shared_ptr<IOrdnanaceInventoryItem> GetOrdnance(
        std::string_view ordnanceName) = 0;
    /// Stores an owned stock's records, written within 3 s; an unowned stock changes nothing.
    virtual void UpdateOrdnance(const IOrdnanaceInventoryItem& ordnance) = 0;
};

}  // namespace tarnwell::core
