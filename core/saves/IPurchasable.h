#pragma once
// The read-only view of an article of the in-game store.

#include "core/saves/Currency.h"

#include <string>

namespace tarnwell::core {

class IPurchasable {
public:
    virtual ~IPurchasable() = default;
    /// Display name of the article.
    [[nodiscard]] virtual const std::string& Name() const = 0;
    [[nodiscard]] virtual const std::string& Id() const = 0;
    /// In Currency.
    [[nodiscard]] virtual float Price() const = 0;
    /// Template key of the article's display model and of the owned-item check.
    [[nodiscard]] virtual const std::string& PrefabName() const = 0;
    /// Template key of the item the purchase grants.
    [[nodiscard]] virtual const std::string& PurchasableItemPrefabName() const = 0;
    [[nodiscard]] virtual tarnwell::core::Currency Currency() const = 0;
    /// Can be bought again and again; a non-consumable article already owned shows as owned.
    [[nodiscard]] virtual bool Consumable() const = 0;
    /// The price as shown to the player.
    [[nodiscard]] virtual const std::string& LocalizedPriceString() const = 0;
};

}  // namespace tarnwell::core
