/*
 * Converts item records between the shared objects items use and the values a save holds, and
 * picks the equipped entries out of the inventory. The results are new containers of copies, so
 * changing them leaves the save alone.
 */
#include "core/saves/PlayerInventoryData.h"

namespace tarnwell::core {

SavedItemRecords ToSavedRecords(const ItemMetadataList& records) {
    SavedItemRecords saved;
    for (const auto& record : records) {
        // The cast of a null record yields null, so such a record is skipped too.
        if (const auto* weapon = dynamic_cast<const WeaponInventoryItemMetaData*>(record.get())) {
            saved.emplace_back(*weapon);
        } else if (const auto* stock = dynamic_cast<const OrdnanceInventoryItemMetaData*>(record.get())) {
            saved.emplace_back(*stock);
        }
    }
    return saved;
}

ItemMetadataList ToItemRecords(const SavedItemRecords& records) {
    ItemMetadataList items;
    items.reserve(records.size());
    for (const auto& record : records) {
        std::visit(
            [&items](const auto& value) {
                items.push_back(std::make_shared<std::decay_t<decltype(value)>>(value));
            },
            record);
    }
    return items;
}

InventoryEntries PlayerInventoryData::GetActiveLoadout() const {
    InventoryEntries loadout;
    if (!Inventory || !ActiveLoadout)
        return loadout;
    // Walking Inventory keeps its order and drops equipped names that are not owned.
    for (const auto& [name, records] : *Inventory) {
        if (ActiveLoadout->Contains(name))
            loadout.Add(name, records);
    }
    return loadout;
}

}  // namespace tarnwell::core
