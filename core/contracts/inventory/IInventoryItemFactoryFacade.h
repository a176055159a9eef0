#pragma once
// The item factory for services made before it: the factory is asked for on first use.

#include "core/contracts/inventory/IInventoryItem.h"

#include <memory>
#include <string_view>

namespace tarnwell::core {

class IInventoryItemFactoryFacade {
public:
    virtual ~IInventoryItemFactoryFacade() = default;
    /// IInventoryItemFactory::Create without records.
    [[nodiscard]] virtual std::shared_ptr<IInventoryItem> Create(std::string_view inventoryItemPrefabName,
                                                                 engine::GameObject* itemGameObject) = 0;
};

}  // namespace tarnwell::core
