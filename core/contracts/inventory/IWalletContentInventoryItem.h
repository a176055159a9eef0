#pragma once
// What a wallet holds: an amount and its currency.

#include "core/saves/Currency.h"

#include <cstdint>

namespace tarnwell::core {

class IWalletContentInventoryItem {
public:
    virtual ~IWalletContentInventoryItem() = default;
    [[nodiscard]] virtual std::int32_t Balance() const = 0;
    [[nodiscard]] virtual core::Currency Currency() const = 0;
};

}  // namespace tarnwell::core
