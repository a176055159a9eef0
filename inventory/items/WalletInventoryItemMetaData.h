#pragma once
// The record of a wallet: its balance, or none for a wallet without content. Never saved.

#include "core/saves/IInventoryItemMetadata.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwell::inventory {

class WalletInventoryItemMetaData final : public core::IInventoryItemMetadata {
public:
    WalletInventoryItemMetaData() = default;
    explicit WalletInventoryItemMetaData(std::optional<std::int32_t> balance) : Balance(balance) {}

    /// The balance in decimal digits; the empty text without balance.
    [[nodiscard]] std::string Label() const override {
        return Balance ? std::to_string(*Balance) : std::string();
    }
    /// Always the empty text.
    [[nodiscard]] std::string PrefabName() const override { return {}; }

    std::optional<std::int32_t> Balance;
};

}  // namespace tarnwell::inventory
