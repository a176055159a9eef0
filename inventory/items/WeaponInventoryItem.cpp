/*
 * Keeps a weapon's rounds as a shared list of stocks plus a pointer to the current one, and moves
 * rounds between that list and a stock from outside. Records fill the list at construction, and
 * the metadata is written from it with the current stock last, so reading and writing depend on
 * the same order. Adding a weapon runs a reload, and a reload ends by adding the filled stock,
 * which makes it current. A reload that lacks a scene object or a needed configuration hands the
 * incoming stock back untouched.
 */
#include "inventory/items/WeaponInventoryItem.h"

#include "inventory/items/InventoryCommands.h"

#include "core/config/CleanName.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/PrefabKind.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/AmmoSettings.h"
#include "core/settings/WeaponSettings.h"
#include "inventory/items/OrdnanaceInventoryItem.h"
#include "inventory/wielded/IWeaponAmmunitionHolder.h"

#include <algorithm>

namespace tarnwell::inventory {
namespace {

// A marker and not a quantity, so it has to be tested before any sum: -1 pooled with 5 would come
// out as 4 rounds.
constexpr std::int32_t kUnlimited = -1;

const core::WeaponSettings* WeaponSettingsOf(const core::IPrefabConfiguration* config) {
    // Testing for the key first turns a weapon without settings into null, which Reload takes as a
    // refusal and DefaultAmmunition as having nothing to offer.
    if (config == nullptr || !config->HasConfiguration(core::Config::WeaponSettings))
        return nullptr;
    return &config->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings);
}

// The configuration of a stock, which is an item too.
const core::IPrefabConfiguration* ConfigurationOf(const core::IOrdnanaceInventoryItem& stock) {
    // Null when the stock object is not an item as well; Reload then refuses it, since it cannot
    // read which weapons the ammunition fits.
    const auto* item = dynamic_cast<const core::IInventoryItem*>(&stock);
    return item != nullptr ? item->ItemConfiguration() : nullptr;
}

}  // namespace

WeaponInventoryItem::WeaponInventoryItem(
    std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository,
    const core::IPrefabConfiguration* prefabConfiguration, const core::ItemMetadataList& metaData,
    std::shared_ptr<core::IPlayerInventoryRepositoryProxy> playerInventory,
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
    std::shared_ptr<core::IEventManager> eventManager)
    : InventoryItem(prefabConfiguration),
      gamePrefabRepository_(std::move(gamePrefabRepository)),
      playerInventory_(std::move(playerInventory)),
      configurationProvider_(std::move(configurationProvider)),
      eventManager_(std::move(eventManager)) {
    // Runs in the body because it uses configurationProvider_ and the item configuration, which
    // the initialisers above must have set first.
    InitialiseFromMetaData(metaData);
}

void WeaponInventoryItem::SetAmmunition(std::shared_ptr<AmmunitionList> ammunition) {
    // The other methods dereference the list without a check, so it must never become null. The
    // current stock is left as it was and may therefore lie outside the new list.
    ammunition_ = ammunition ? std::move(ammunition) : std::make_shared<AmmunitionList>();
}

std::vector<std::shared_ptr<core::SlotCommand>> WeaponInventoryItem::GetCommands(
    engine::Handle<engine::GameObject> wielder) {
    if (!commands_) {
        if (ItemConfiguration() == nullptr) {
            throw core::ConfigurationError(core::ConfigurationFailure::MissingKey,
                                           core::Config::WeaponSettings,
                                           PrefabName() + " has no configuration.");
        }
        const auto& settings =
            ItemConfiguration()->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings);
        // Filled in a local list and stored only when complete, so a throw on the way leaves
        // commands_ unset and the next call tries again.
        std::vector<std::shared_ptr<core::SlotCommand>> commands{
            std::make_shared<FireCommand>(gamePrefabRepository_, ItemConfiguration(), wielder),
            std::make_shared<ItemDropCommand>(wielder)};
        if (!settings.IsMelee)
            commands.push_back(std::make_shared<ReloadCommand>(playerInventory_, wielder));
        commands_ = std::move(commands);
    }
    return *commands_;
}

std::shared_ptr<core::IOrdnanaceInventoryItem> WeaponInventoryItem::Find(
    const std::string& ordnancePrefabName) const {
    // Names are compared exactly, case included, and the first match wins. Restoring and adding
    // both search here before they append, which keeps one stock per name.
    const auto found = std::find_if(ammunition_->begin(), ammunition_->end(), [&](const auto& stock) {
        return stock->OrdnancePrefabName() == ordnancePrefabName;
    });
    return found == ammunition_->end() ? nullptr : *found;
}

std::shared_ptr<core::IOrdnanaceInventoryItem> WeaponInventoryItem::DefaultAmmunition() const {
    const core::WeaponSettings* settings = WeaponSettingsOf(ItemConfiguration());
    if (settings == nullptr)
        return nullptr;
    // The empty stock still carries a name, so a weapon without saved rounds can be matched by
    // ammunition in CanTake.
    return std::make_shared<OrdnanaceInventoryItem>(settings->AmmoPrefab, 0, nullptr);
}

void WeaponInventoryItem::InitialiseFromMetaData(const core::ItemMetadataList& records) {
    // The list is emptied in place, not replaced, so everyone sharing it sees the restored stocks.
    ammunition_->clear();
    currentAmmunition_ = nullptr;
    // Every stock of the records comes back, not only the last one: a weapon loaded with two
    // kinds of ammunition keeps both across a save. The last record is the one it was firing.
    for (const auto& record : records) {
        const auto* loaded = dynamic_cast<const core::IWeaponInventoryItemMetadata*>(record.get());
        if (loaded == nullptr)
            continue;
        const std::string name = loaded->PrefabName();
        // A repeated name updates the stock already made: records of A 5, B 3, A 2 give A with 2
        // and B with 3, and A is current.
        if (auto held = Find(name)) {
            held->SetOrdnanaceCount(loaded->OrdnanceCount());
            currentAmmunition_ = std::move(held);
        } else {
            currentAmmunition_ = std::make_shared<OrdnanaceInventoryItem>(
                name, loaded->OrdnanceCount(), configurationProvider_->GetConfigFor(name));
            ammunition_->push_back(currentAmmunition_);
        }
    }
    // A weapon without settings has no default ammunition: it holds nothing and fires nothing.
    if (ammunition_->empty()) {
        if (auto fallback = DefaultAmmunition())
            ammunition_->push_back(std::move(fallback));
        currentAmmunition_ = ammunition_->empty() ? nullptr : ammunition_->front();
    }
}

bool WeaponInventoryItem::Add(const std::shared_ptr<core::IInventoryItem>& item) {
    if (auto stock = std::dynamic_pointer_cast<core::IOrdnanaceInventoryItem>(item)) {
        if (auto held = Find(stock->OrdnancePrefabName())) {
            // The count is replaced, not summed: 12 held and a stock of 5 leave 5. Reload depends
            // on this, because it passes a stock that already carries the final count.
            held->SetOrdnanaceCount(stock->OrdnanaceCount());
            currentAmmunition_ = std::move(held);
        } else {
            ammunition_->push_back(stock);
            currentAmmunition_ = std::move(stock);
        }
        return true;
    }
    if (const auto* weapon = dynamic_cast<const core::IWeaponInventoryItem*>(item.get())) {
        // Rounds are taken out of the other weapon's stock object itself, so the check below sees
        // what is left. With 10 there, 4 here and a magazine of 12, 8 rounds move, 2 remain and
        // the result is false.
        Reload(weapon->CurrentAmmunition());
        return HoldsNoRounds(*item);
    }
    return false;
}

bool WeaponInventoryItem::HoldsNoRounds(const core::IInventoryItem& item) {
    if (const auto* weapon = dynamic_cast<const WeaponInventoryItem*>(&item)) {
        // An empty list counts as no rounds, while an unlimited stock (-1) differs from 0 and so
        // counts as having some.
        return std::ranges::all_of(*weapon->Ammunition(),
                                   [](const auto& stock) { return stock->OrdnanaceCount() == 0; });
    }
    // Another implementation of the weapon interface is judged by its current stock alone.
    const auto* other = dynamic_cast<const core::IWeaponInventoryItem*>(&item);
    return other == nullptr || other->CurrentAmmunition() == nullptr ||
           other->CurrentAmmunition()->OrdnanaceCount() == 0;
}

bool WeaponInventoryItem::CanTake(const core::IInventoryItem& other) const {
    if (core::IsPrefabType(other.PrefabName(), core::GamePrefabType::Ammo) &&
        other.ItemConfiguration() != nullptr) {
        const auto& ammo =
            other.ItemConfiguration()->GetConfigurationValue<core::AmmoSettings>(core::Config::AmmoSettings);
        if (std::find(ammo.CompatibleWeapons.begin(), ammo.CompatibleWeapons.end(), PrefabName()) !=
            ammo.CompatibleWeapons.end()) {
            return true;
        }
    }
    if (const auto* weapon = dynamic_cast<const core::IWeaponInventoryItem*>(&other)) {
        // Only the names are compared, not the counts, so a weapon accepted here can still get
        // false from Add when rounds remain in it.
        const auto theirs = weapon->CurrentAmmunition();
        return theirs != nullptr && currentAmmunition_ != nullptr &&
               theirs->OrdnancePrefabName() == currentAmmunition_->OrdnancePrefabName();
    }
    return false;
}

std::shared_ptr<core::IOrdnanaceInventoryItem> WeaponInventoryItem::Reload(
    std::shared_ptr<core::IOrdnanaceInventoryItem> from) {
    // The scene object is required because RaiseReloading uses it without a check. A refusal
    // returns the same stock with its count unchanged.
    if (from == nullptr || !GameObject())
        return from;
    auto held = Find(from->OrdnancePrefabName());
    const core::WeaponSettings* settings = WeaponSettingsOf(ItemConfiguration());
    // Unlimited means unlimited on both sides: a full magazine is never topped up, and a stock
    // without end is never drawn from.
    if ((held != nullptr && held->OrdnanaceCount() == kUnlimited) || from->OrdnanaceCount() == kUnlimited ||
        settings == nullptr) {
        return from;
    }
    const core::IPrefabConfiguration* fromConfig = ConfigurationOf(*from);
    if (fromConfig == nullptr)
        return from;
    const auto& compatible =
        fromConfig->GetConfigurationValue<core::AmmoSettings>(core::Config::AmmoSettings).CompatibleWeapons;
    const std::string self = core::ToLowerInvariant(PrefabName());
    if (std::none_of(compatible.begin(), compatible.end(),
                     [&](const std::string& name) { return core::ToLowerInvariant(name) == self; })) {
        return from;
    }
    // Raised once every refusal is behind and before any count changes.
    RaiseReloading();
    const std::int32_t pool = from->OrdnanaceCount() + (held ? held->OrdnanaceCount() : 0);
    // With a magazine of 30, 12 rounds held and 40 in the stock, the pool is 52: 30 are loaded and
    // 22 go back. With 5 in the stock the pool is 17, all of it is loaded and the stock ends at 0.
    const std::int32_t loaded = std::min(settings->MagazineSize, pool);
    if (held) {
        held->SetOrdnanaceCount(loaded);
    } else {
        held = std::make_shared<OrdnanaceInventoryItem>(from->OrdnancePrefabName(), loaded, fromConfig);
    }
    // For a held stock this sets the same count again and makes it current; a new one is appended
    // to the list first.
    Add(std::dynamic_pointer_cast<core::IInventoryItem>(held));
    from->SetOrdnanaceCount(pool - loaded);
    return from;
}

void WeaponInventoryItem::RaiseReloading() const {
    engine::GameObject* object = GameObject().Get();
    engine::Component* raiser = nullptr;
    // The holder is an interface, so it is cast across to the component the event needs. Without a
    // holder the event goes out with a null raiser.
    if (auto* holder = object->GetComponent<IWeaponAmmunitionHolder>())
        raiser = dynamic_cast<engine::Component*>(holder);
    eventManager_->TriggerEvent(core::EventType::WeaponReloading,
                                std::make_shared<const core::GameObjectEventPayload>(
                                    object, ItemConfiguration(), std::any{}, raiser, nullptr));
}

core::ItemMetadataList WeaponInventoryItem::GetMetaData() const {
    core::ItemMetadataList records;
    records.reserve(ammunition_->size());
    auto record = [&records](const core::IOrdnanaceInventoryItem& stock) {
        records.push_back(std::make_shared<core::WeaponInventoryItemMetaData>(stock.OrdnancePrefabName(),
                                                                              stock.OrdnanaceCount()));
    };
    // The current stock last: a restore makes the last record current.
    const bool held = std::ranges::find(*ammunition_, currentAmmunition_) != ammunition_->end();
    for (const auto& stock : *ammunition_) {
        if (!held || stock != currentAmmunition_)
            record(*stock);
    }
    if (held)
        record(*currentAmmunition_);
    return records;
}

}  // namespace tarnwell::inventory
