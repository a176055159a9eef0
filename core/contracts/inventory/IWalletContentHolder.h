#pragma once
// What carries a wallet content: a money or gems object (the item factory reuses its content, so a
// dropped or looted wallet keeps the amount it carried) and the wallet item itself (the player
// save adds its balance).

#include "core/contracts/inventory/IWalletContentInventoryItem.h"

#include <memory>

namespace tarnwell::core {

class IWalletContentHolder {
public:
    virtual ~IWalletContentHolder() = default;
    /// None when nothing is carried.
    [[nodiscard]] virtual std::shared_ptr<IWalletContentInventoryItem> WalletContent() const = 0;
};

}  // namespace tarnwell::core
