#pragma once
// The amount a wallet or a money object carries. Shared between a money object and the wallet
// made from it; a wallet that takes another replaces its content instead of changing it.

#include "core/contracts/inventory/IWalletContentInventoryItem.h"

namespace tarnwell::inventory {

class WalletContentInventoryItem final : public core::IWalletContentInventoryItem {
public:
    WalletContentInventoryItem(std::int32_t balance, core::Currency currency)
        : balance_(balance), currency_(currency) {}

    [[nodiscard]] std::int32_t Balance() const override { return balance_; }
    void SetBalance(std::int32_t balance) { balance_ = balance; }
    [[nodiscard]] core::Currency Currency() const override { return currency_; }

private:
    std::int32_t balance_;
    core::Currency currency_;
};

}  // namespace tarnwell::inventory
