#pragma once
// The player save: the character played, owned weapons and ammunition with their saved item
// records, the equipped loadout, money, gems, loadout slots, and health and shield carried
// between levels. Kept whole in one file; the player inventory repository owns the instance and
// every caller changes that one instance in place. Nothing here writes the file, and what the
// inventory changes in it is done in progress/PlayerInventoryDataOperations.h.

#include "core/saves/IInventoryItemMetadata.h"
#include "core/saves/OrdnanceInventoryItemMetaData.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/TextMap.h"
#include "core/settings/TextSet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarnwell::core {

/// The item records a save can hold: only weapons and ammunition reach it.
using SavedItemMetadata = std::variant<WeaponInventoryItemMetaData, OrdnanceInventoryItemMetaData>;
using SavedItemRecords = std::vector<SavedItemMetadata>;

/// Owned items by template name, in the order they were added.
using InventoryEntries = TextMap<SavedItemRecords>;

/// The saved kinds among an item's records; records of other kinds are left out.
[[nodiscard]] SavedItemRecords ToSavedRecords(const ItemMetadataList& records);
/// Saved records as items take them back.
[[nodiscard]] ItemMetadataList ToItemRecords(const SavedItemRecords& records);

struct PlayerInventoryData {
    std::optional<std::string> PlayerCharacterPrefabName;
    /// Kept in the record; nothing fills it.
    std::optional<std::vector<std::string>> AvailableCharacterPrefabNames;
    /// Every owned weapon and ammunition stock: weapons under their template name, ammunition
    /// under its settings' AmmoPrefab.
    std::optional<InventoryEntries> Inventory;
    /// Template names of the equipped items.
    std::optional<TextSet> ActiveLoadout;
    float Money = 0;
    float Gems = 0;
    /// The number of loadout slots; a stored 0 becomes 2 when the save is read.
    std::int32_t AvailableLoadoutSlotCount = 0;
    float Health = 0;
    float Shield = 0;

    /// A new map of the owned entries whose name is equipped, in Inventory order.
    [[nodiscard]] InventoryEntries GetActiveLoadout() const;
    friend bool operator==(const PlayerInventoryData&, const PlayerInventoryData&) = default;
};

}  // namespace tarnwell::core
