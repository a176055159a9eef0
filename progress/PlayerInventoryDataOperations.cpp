/*
 * Edits a player save in memory and writes no file, so the caller has to save afterwards. Weapons
 * are keyed by their own template name and ammunition by the AmmoPrefab of its settings, which
 * lets stocks with different templates share one entry. Adding creates a missing collection, while
 * removing and updating leave it missing.
 */
#include "progress/PlayerInventoryDataOperations.h"

#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/settings/AmmoSettings.h"
#include "engine/log/Log.h"

namespace tarnwell::progress {

using core::SavedItemRecords;

void AddToInventory(core::PlayerInventoryData& save, const std::shared_ptr<core::IInventoryItem>& item,
                    core::IInventoryItemFactoryFacade& itemFactory) {
    if (!save.Inventory)
        save.Inventory.emplace();
    if (item == nullptr)
        return;
    if (dynamic_cast<const core::IWeaponInventoryItem*>(item.get()) != nullptr) {
        // A second copy of an owned weapon is ignored, so the record already saved for the first
        // is not overwritten.
        if (!save.Inventory->Contains(item->PrefabName()))
            save.Inventory->Add(item->PrefabName(), core::ToSavedRecords(item->GetMetaData()));
        return;
    }
    if (dynamic_cast<const core::IOrdnanaceInventoryItem*>(item.get()) == nullptr)
        return;
    const core::IPrefabConfiguration* config = item->ItemConfiguration();
    if (config == nullptr) {
        engine::Log::Warning("PlayerInventoryData: {0} has no configuration and is not saved",
                             item->PrefabName());
        return;
    }
    // An empty key would make every such stock one entry that no weapon reloads from.
    const std::string& key =
        config->GetConfigurationValue<core::AmmoSettings>(core::Config::AmmoSettings).AmmoPrefab;
    if (key.empty()) {
        engine::Log::Warning("PlayerInventoryData: {0} has no AmmoPrefab and is not saved",
                             item->PrefabName());
        return;
    }
    // Owned points into Inventory, and nothing is added there before the merged records are
    // written back through it.
    SavedItemRecords* owned = save.Inventory->Find(key);
    if (owned == nullptr) {
        save.Inventory->Add(key, core::ToSavedRecords(item->GetMetaData()));
        return;
    }
    // The merge is done by a live stock: it is rebuilt from the saved records, takes in the new
    // item, and its records replace the old ones. How rounds combine is therefore decided by the
    // stock's Add and not here.
    const auto stock = itemFactory.Create(key, nullptr);
    stock->InitialiseFromMetaData(core::ToItemRecords(*owned));
    stock->Add(item);
    *owned = core::ToSavedRecords(stock->GetMetaData());
}

void AddToActiveLoadout(core::PlayerInventoryData& save, const core::IInventoryItem& item) {
    if (!save.ActiveLoadout)
        save.ActiveLoadout.emplace();
    save.ActiveLoadout->Add(item.PrefabName());
}

void RemoveFromActiveLoadout(core::PlayerInventoryData& save, const core::IInventoryItem& item) {
    if (save.ActiveLoadout)
        save.ActiveLoadout->Remove(item.PrefabName());
}

// Refreshes entries that exist and creates none, so an item carried but not owned does not become
// owned. Empty slots are passed over.
void UpdateInventory(core::PlayerInventoryData& save, const core::IInventory& inventory) {
    if (!save.Inventory)
        return;
    for (const auto& slot : inventory.InventorySlots()) {
        const auto item = slot ? slot->Item() : nullptr;
        if (item == nullptr)
            continue;
        if (SavedItemRecords* owned = save.Inventory->Find(item->PrefabName()))
            *owned = core::ToSavedRecords(item->GetMetaData());
    }
}

}  // namespace tarnwell::progress
