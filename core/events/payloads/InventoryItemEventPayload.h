#pragma once
// The payload of the inventory events: who holds or wields which item in which slot. Any field
// may be none.

#include "core/config/IPrefabConfiguration.h"
#include "core/contracts/inventory/IInventoryItem.h"
#include "core/contracts/inventory/IInventorySlot.h"
#include "core/events/IEventPayload.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <utility>

namespace tarnwell::core {

class InventoryItemEventPayload final : public IEventPayload {
public:
    InventoryItemEventPayload(std::shared_ptr<IInventorySlot> slot, std::shared_ptr<IInventoryItem> item,
                              engine::Handle<engine::GameObject> owner,
                              const IPrefabConfiguration* itemConfig)
        : InventoryOwner(std::move(owner)),
          Item(std::move(item)),
          Slot(std::move(slot)),
          ItemConfig(itemConfig) {}

    /// The holder or wielder.
    engine::Handle<engine::GameObject> InventoryOwner;
    std::shared_ptr<IInventoryItem> Item;
    std::shared_ptr<IInventorySlot> Slot;
    const IPrefabConfiguration* ItemConfig = nullptr;
};

}  // namespace tarnwell::core
