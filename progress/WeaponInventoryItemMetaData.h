#pragma once
// The saved record of one ammunition kind loaded in a weapon: its template name and rounds
// (-1: unlimited).

#include <cstdint>
#include <string>

namespace tarnwell::progress {

struct WeaponInventoryItemMetaData {
    std::int32_t OrdnanceCount = 0;
    std::string PrefabName;

    friend bool operator==(const WeaponInventoryItemMetaData&, const WeaponInventoryItemMetaData&) = default;
};

}  // namespace tarnwell::progress
