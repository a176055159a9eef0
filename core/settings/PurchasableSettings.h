#pragma once
// What a weapon or ammunition template's configuration says of its store article
// (configuration key PurchasableSettings).

#include "core/saves/Currency.h"

#include <cstdint>
#include <string>

namespace tarnwell::core {

struct PurchasableSettings {
    tarnwell::core::Currency Currency = tarnwell::core::Currency::Money;
    float Price = 0.0f;
    std::string Name;
    /// Template key of the item the purchase grants.
    std::string PurchasableItemPrefabName;
    bool Consumable = false;
    /// Carried, read by nobody.
    std::int32_t Quantity = 0;
    std::string Id;
};

}  // namespace tarnwell::core
