#include "core/saves/PlayerInventoryData.h"

#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/settings/AmmoSettings.h"
#include "engine/log/Log.h"

namespace tarnwell::core {

SavedItemRecords ToSavedRecords(const ItemMetadataList& records) {
    SavedItemRecords saved;
    for (const auto& record : records) {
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
    for (const auto& [name, records] : *Inventory) {
        if (ActiveLoadout->Contains(name))
            loadout.Add(name, records);
    }
    return loadout;
}

void PlayerInventoryData::AddToInventory(const std::shared_ptr<IInventoryItem>& item,
                                         IInventoryItemFactoryFacade& itemFactory) {
    if (!Inventory)
        Inventory.emplace();
    if (item == nullptr)
        return;
    if (dynamic_cast<const IWeaponInventoryItem*>(item.get()) != nullptr) {
        if (!Inventory->Contains(item->PrefabName()))
            Inventory->Add(item->PrefabName(), ToSavedRecords(item->GetMetaData()));
        return;
    }
    if (dynamic_cast<const IOrdnanaceInventoryItem*>(item.get()) == nullptr)
        return;
    const IPrefabConfiguration* config = item->ItemConfiguration();
    if (config == nullptr) {
        engine::Log::Warning("PlayerInventoryData: {0} has no configuration and is not saved",
                             item->PrefabName());
        return;
    }
    // An empty key would make every such stock one entry that no weapon reloads from.
    const std::string& key = config->GetConfigurationValue<AmmoSettings>(Config::AmmoSettings).AmmoPrefab;
    if (key.empty()) {
        engine::Log::Warning("PlayerInventoryData: {0} has no AmmoPrefab and is not saved",
                             item->PrefabName());
        return;
    }
    SavedItemRecords* owned = Inventory->Find(key);
    if (owned == nullptr) {
        Inventory->Add(key, ToSavedRecords(item->GetMetaData()));
        return;
    }
    const auto stock = itemFactory.Create(key, nullptr);
    stock->InitialiseFromMetaData(ToItemRecords(*owned));
    stock->Add(item);
    *owned = ToSavedRecords(stock->GetMetaData());
}

void PlayerInventoryData::AddToActiveLoadout(const IInventoryItem& item) {
    if (!ActiveLoadout)
        ActiveLoadout.emplace();
    ActiveLoadout->Add(item.PrefabName());
}

void PlayerInventoryData::RemoveFromActiveLoadout(const IInventoryItem& item) {
    if (ActiveLoadout)
        ActiveLoadout->Remove(item.PrefabName());
}

void PlayerInventoryData::UpdateInventory(const IInventory& inventory) {
    if (!Inventory)
        return;
    for (const auto& slot : inventory.InventorySlots()) {
        const auto item = slot ? slot->Item() : nullptr;
        if (item == nullptr)
            continue;
        if (SavedItemRecords* owned = Inventory->Find(item->PrefabName()))
            *owned = ToSavedRecords(item->GetMetaData());
    }
}

}  // namespace tarnwell::core
