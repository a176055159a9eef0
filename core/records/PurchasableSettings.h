#pragma once
// The configuration value of a template sold in the store.

#include "core/records/Currency.h"

#include <cstdint>
#include <string>

namespace tarnwell::core {

struct PurchasableSettings {
    core::Currency Currency = core::Currency::Money;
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
