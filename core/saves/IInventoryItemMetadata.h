#pragma once
// The saved record of an item: what the player save keeps for every owned item and what default
// loadouts are written with. The item records themselves belong to the inventory.

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

class IInventoryItemMetadata {
public:
    virtual ~IInventoryItemMetadata() = default;
    [[nodiscard]] virtual std::string Label() const = 0;
    [[nodiscard]] virtual std::string PrefabName() const = 0;
};

/// An item's records, as items hand them out and take them back.
using ItemMetadataList = std::vector<std::shared_ptr<IInventoryItemMetadata>>;

}  // namespace tarnwell::core
