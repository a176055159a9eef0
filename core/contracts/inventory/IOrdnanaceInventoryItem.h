#pragma once
// A stock of one kind of ammunition. Stocks are inventory items too: an implementation derives
// from IInventoryItem as well, so a stock's configuration is reached by a cast to it.

#include <cstdint>
#include <string>

namespace tarnwell::core {

class IOrdnanaceInventoryItem {
public:
    virtual ~IOrdnanaceInventoryItem() = default;

    /// Template key of the ammunition, for example "RifleShell.ammo".
    [[nodiscard]] virtual const std::string& OrdnancePrefabName() const = 0;
    /// Units held; -1 is an unlimited stock, never decremented and never reloaded.
    [[nodiscard]] virtual std::int32_t OrdnanaceCount() const = 0;
    virtual void SetOrdnanaceCount(std::int32_t count) = 0;
};

}  // namespace tarnwell::core
