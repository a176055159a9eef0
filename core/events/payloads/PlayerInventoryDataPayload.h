#pragma once
// The payload of MoneyUpdated, GemsUpdated and LoadoutUpdated: the player save after the change,
// what changed and by how much.

#include "core/events/IEventPayload.h"
#include "core/saves/PlayerInventoryData.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tarnwell::core {

class PlayerInventoryDataPayload final : public IEventPayload {
public:
    PlayerInventoryDataPayload(std::shared_ptr<PlayerInventoryData> inventoryData, std::string changedValue,
                               float changedAmount, std::optional<std::string> changedItem = std::nullopt)
        : InventoryData(std::move(inventoryData)),
          ChangedValue(std::move(changedValue)),
          ChangedAmount(changedAmount),
          ChangedItem(std::move(changedItem)) {}

    /// The repository's cached record.
    std::shared_ptr<PlayerInventoryData> InventoryData;
    /// "Money", "Gems" or "Loadout".
    std::string ChangedValue;
    /// The amount added to money or gems (0 or negative too); 0 for "Loadout".
    float ChangedAmount = 0;
    /// For "Loadout": the template name of the weapon added or bought.
    std::optional<std::string> ChangedItem;
};

}  // namespace tarnwell::core
