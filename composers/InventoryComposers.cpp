/*
 * Gives characters their inventories in two steps: a Create function attaches an inventory of
 * empty slots, then the matching Populate function fills it. The second step finds the inventory
 * on the object, so the order matters. Items come from factories resolved in the scope and receive
 * their metadata before they are added. For the player outside multiplayer, the loadout is read
 * from the save through the repository and written back at the end, while a multiplayer level
 * takes its loadout from configuration and leaves the save as it is.
 */
#include "composers/InventoryComposers.h"

#include "composers/ComposerReads.h"
#include "core/config/CleanName.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IInventoryItemFactoryFacade.h"
#include "core/contracts/inventory/IOrdnanaceInventoryItem.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/prefabs/AttachInjected.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/settings/InventoryEquipSettings.h"
#include "inventory/items/Inventory.h"
#include "inventory/items/InventorySlot.h"
#include "progress/PlayerInventoryDataOperations.h"

namespace tarnwell::core {
namespace {

// The match ignores case and may lie anywhere in the name, but needs the dot: "Rifle.Ammo.Prefab"
// is ammunition, "AmmoBox" is not.
bool IsAmmunition(const std::string& prefabName) {
    return ToLowerInvariant(prefabName).find(".ammo") != std::string::npos;
}

std::vector<std::shared_ptr<IInventorySlot>> EmptySlots(size_t count) {
    std::vector<std::shared_ptr<IInventorySlot>> slots;
    // Each pass makes a new slot; filling the vector with copies of one shared pointer would make
    // every position the same slot.
    for (size_t i = 0; i < count; ++i) slots.push_back(std::make_shared<inventory::InventorySlot>());
    return slots;
}

void InitInventory(engine::GameObject& object, engine::Container& scope, size_t slots) {
    AttachInjected<inventory::Inventory>(object, scope).Init(EmptySlots(slots));
}

std::shared_ptr<IInventoryItem> MakeItem(engine::Container& scope, const std::string& name,
                                         const ItemMetadataList& records) {
    auto item = scope.Resolve<IInventoryItemFactory>()->Create(name, nullptr, {});
    item->InitialiseFromMetaData(records);
    return item;
}

// The object must already carry an inventory, which InitInventory attaches; the lookup goes by
// interface and its result is not tested.
IInventory& InventoryOf(engine::GameObject& object) {
    return *object.GetComponent<IInventory>();
}

// Every entry with a name (and, when asked, not ammunition) made and added in order.
void AddSlotEntries(engine::GameObject& object, engine::Container& scope,
                    const std::vector<std::shared_ptr<ISlotData>>& slots, bool skipAmmunition) {
    for (const auto& slot : slots) {
        // The null test has to come first, as the other two read the entry.
        if (slot == nullptr || slot->PrefabName().empty() ||
            (skipAmmunition && IsAmmunition(slot->PrefabName())))
            continue;
        InventoryOf(object).AddInventoryItem(MakeItem(scope, slot->PrefabName(), slot->MetaData()));
    }
}

size_t SavedSlotCount(engine::Container& scope) {
    const auto save = scope.Resolve<IPlayerInventoryRepository>()->GetPlayerInventoryData();
    // Clamped before the cast: a saved count of -1 turned into size_t would ask for an enormous
    // number of slots. No save gives 0.
    return save != nullptr ? static_cast<size_t>(std::max(0, save->AvailableLoadoutSlotCount)) : 0;
}

// The first start: the character's defaults fill the inventory and the save.
void AddDefaults(engine::GameObject& object, engine::Container& scope, const IPrefabConfiguration& config) {
    const auto& defaults = Read<InventoryEquipSettings>(config, Config::InventoryEquipSettings);
    auto repository = scope.Resolve<IPlayerInventoryRepository>();
    const auto save = repository->GetPlayerInventoryData();
    for (const auto& slot : defaults.Slots) {
        // An entry the saved loadout already contains is passed over; a save without a loadout
        // object counts as containing nothing.
        if (slot == nullptr || slot->PrefabName().empty() ||
            (save->ActiveLoadout && save->ActiveLoadout->Contains(slot->PrefabName())))
            continue;
        auto item = MakeItem(scope, slot->PrefabName(), slot->MetaData());
        InventoryOf(object).AddInventoryItem(item);
        // Ordnance goes into the character's inventory but is not recorded in the saved active
        // loadout.
        if (dynamic_cast<IOrdnanaceInventoryItem*>(item.get()) == nullptr)
            repository->AddToActiveLoadout(*item);
    }
    // Fetched again after the loadout calls, so the second loop checks and extends what the
    // repository holds now.
    const auto owned = repository->GetPlayerInventoryData();
    auto facade = scope.Resolve<IInventoryItemFactoryFacade>();
    for (const auto& record : defaults.InventoryItems) {
        if (record == nullptr || record->PrefabName().empty() ||
            (owned->Inventory && owned->Inventory->Contains(record->PrefabName())))
            continue;
        auto item = facade->Create(record->PrefabName(), nullptr);
        item->InitialiseFromMetaData({record});
        // These items go into the save data, not into the inventory component on the object. The
        // record itself served as the item's metadata.
        progress::AddToInventory(*owned, item, *facade);
    }
}

}  // namespace

void CreateInventory(engine::GameObject& object, engine::Container& scope,
                     const IPrefabConfiguration& config) {
    if (!config.HasConfiguration(Config::InventoryEquipSettings)) {
        InitInventory(object, scope, SavedSlotCount(scope));
        return;
    }
    size_t slots = 0;
    // Entries of pistol, null, "Pistol.Ammo" and rifle give 2 slots. An entry with an empty name
    // is counted here, though PopulateInventory adds nothing for it.
    for (const auto& slot : Read<InventoryEquipSettings>(config, Config::InventoryEquipSettings).Slots)
        slots += slot != nullptr && !IsAmmunition(slot->PrefabName()) ? 1 : 0;
    InitInventory(object, scope, slots);
}

void PopulateInventory(engine::GameObject& object, engine::Container& scope,
                       const IPrefabConfiguration& config) {
    // Skips ammunition just as the count in CreateInventory does, so the two must change together.
    // Without the settings the slots stay empty.
    if (config.HasConfiguration(Config::InventoryEquipSettings))
        AddSlotEntries(object, scope,
                       Read<InventoryEquipSettings>(config, Config::InventoryEquipSettings).Slots, true);
}

void CreatePlayerInventory(engine::GameObject& object, engine::Container& scope) {
    InitInventory(object, scope, SavedSlotCount(scope));
}

void PopulatePlayerInventory(engine::GameObject& object, engine::Container& scope,
                             const IPrefabConfiguration& config, const ILevel* level) {
    // No level at all is handled like a single-player one. The multiplayer branch keeps ammunition
    // entries, unlike PopulateInventory, and returns before the repository is touched.
    if (level != nullptr && level->IsMultiplayer()) {
        if (config.HasConfiguration(Config::MultiplayerInventoryEquipSettings))
            AddSlotEntries(
                object, scope,
                Read<InventoryEquipSettings>(config, Config::MultiplayerInventoryEquipSettings).Slots, false);
        else
            engine::Log::Warning("{0} has no multiplayer loadout.", object.Name());
        return;
    }
    auto repository = scope.Resolve<IPlayerInventoryRepository>();
    const auto save = repository->GetPlayerInventoryData();
    const InventoryEntries equipped = save->GetActiveLoadout();
    // One saved entry is enough to keep the defaults out, even if its name is empty and the loop
    // then skips it.
    if (equipped.begin() != equipped.end()) {
        for (const auto& [name, records] : equipped) {
            if (!name.empty())
                InventoryOf(object).AddInventoryItem(MakeItem(scope, name, ToItemRecords(records)));
        }
        repository->SaveInventory(save, false);
        return;
    }
    if (config.HasConfiguration(Config::InventoryEquipSettings))
        AddDefaults(object, scope, config);
    // Fetched anew because AddDefaults may have written through the repository since the first
    // read. The save is written even when no defaults are configured.
    repository->SaveInventory(repository->GetPlayerInventoryData(), false);
}

}  // namespace tarnwell::core
