#pragma once
// The saved record of an ammunition stock: its template name and rounds (-1: unlimited).

#include <cstdint>
#include <string>

namespace tarnwell::progress {

struct OrdnanceInventoryItemMetaData {
    std::string OrdnancePrefabName;
    std::int32_t OrdnanceCount = 0;

    friend bool operator==(const OrdnanceInventoryItemMetaData&,
                           const OrdnanceInventoryItemMetaData&) = default;
};

}  // namespace tarnwell::progress
