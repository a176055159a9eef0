#pragma once
// A component of a money or gems object that carries a wallet content; the item factory reuses
// that content, so a dropped or looted wallet keeps the amount it carried.

#include "core/contracts/inventory/IWalletContentInventoryItem.h"

#include <memory>

namespace tarnwell::inventory {

class IWalletContentHolder {
public:
    virtual ~IWalletContentHolder() = default;
    /// None when the object carries no content.
    [[nodiscard]] virtual std::shared_ptr<IWalletContentInventoryItem> WalletContent() const = 0;
};

}  // namespace tarnwell::inventory
