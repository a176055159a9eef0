#pragma once
// The player save: the character played, owned weapons and ammunition with their saved item
// records, the equipped loadout, money, gems, loadout slots, and health and shield carried
// between levels. Kept whole in one file; the player inventory repository owns the instance.

#include "progress/OrdnanceInventoryItemMetaData.h"
#include "progress/WeaponInventoryItemMetaData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarnwell::progress {

/// The item records a save can hold: only weapons and ammunition reach it.
using SavedItemMetadata = std::variant<WeaponInventoryItemMetaData, OrdnanceInventoryItemMetaData>;

/// Owned items by template name, in the order they were added.
using InventoryEntries = std::vector<std::pair<std::string, std::vector<SavedItemMetadata>>>;

struct PlayerInventoryData {
    std::optional<std::string> PlayerCharacterPrefabName;
    std::optional<std::vector<std::string>> AvailableCharacterPrefabNames;
    std::optional<InventoryEntries> Inventory;
    /// Template names of the equipped items; a set kept in insertion order.
    std::optional<std::vector<std::string>> ActiveLoadout;
    float Money = 0;
    float Gems = 0;
    std::int32_t AvailableLoadoutSlotCount = 0;
    float Health = 0;
    float Shield = 0;

    friend bool operator==(const PlayerInventoryData&, const PlayerInventoryData&) = default;
};

}  // namespace tarnwell::progress
