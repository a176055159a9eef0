#pragma once
// Makes the item for a template key by its kind: ".gems" or ".money" a wallet, ".weapon" a
// weapon, ".ammo" an ammunition stock, anything else a plain item.

#include "core/contracts/inventory/IInventoryItem.h"

#include <memory>
#include <string_view>

namespace tarnwell::core {

class IInventoryItemFactory {
public:
    virtual ~IInventoryItemFactory() = default;
    /// A new item every call. The object (may be none) is the scene object the item is picked up
    /// from; the records are used by weapons only. Throws the configuration error when a weapon,
    /// stock or wallet needs a value its configuration lacks.
    [[nodiscard]] virtual std::shared_ptr<IInventoryItem> Create(std::string_view inventoryItemPrefabName,
                                                                 engine::GameObject* itemGameObject,
                                                                 const ItemMetadataList& metadata) = 0;
};

}  // namespace tarnwell::core
