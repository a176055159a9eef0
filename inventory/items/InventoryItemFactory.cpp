/*
 * Builds an item by matching its template key against the known kinds, after a single
 * configuration lookup that may find none. Create passes the result to one builder, and the
 * builder decides whether it can do without a configuration: a plain item can, a weapon or an
 * ammunition stock throws, and a wallet demands one here just when the scene object brings no
 * content. The scene object and the records reach only the builders that use them.
 */
#include "inventory/items/InventoryItemFactory.h"

#include "core/contracts/inventory/IWalletContentHolder.h"
#include "core/prefabs/PrefabKind.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/AmmoSettings.h"
#include "core/settings/WeaponSettings.h"
#include "inventory/items/OrdnanaceInventoryItem.h"
#include "inventory/items/WalletContentInventoryItem.h"
#include "inventory/items/WalletInventoryItem.h"
#include "inventory/items/WeaponInventoryItem.h"
#include "inventory/wielded/IWeaponAmmunitionHolder.h"

#include <string>

namespace tarnwell::inventory {
namespace {

// The lookup has logged the missing configuration already; the first read that needs it fails
// as a read of a missing key would.
const core::IPrefabConfiguration& Required(const core::IPrefabConfiguration* config, std::string_view name,
                                           core::Config key) {
    if (config == nullptr)
        throw core::ConfigurationError(core::ConfigurationFailure::MissingKey, key,
                                       std::string(name) + " has no configuration.");
    return *config;
}

// No object, no holder and a holder without content all give null, which tells CreateWalletItem to
// read the amount from the configuration.
std::shared_ptr<core::IWalletContentInventoryItem> ContentOf(const engine::GameObject* object) {
    if (object == nullptr)
        return nullptr;
    const auto* holder = object->GetComponent<core::IWalletContentHolder>();
    return holder != nullptr ? holder->WalletContent() : nullptr;
}

}  // namespace

// Two parameters have the same provider type, so swapping them would still compile: the first
// serves the lookup in Create, the second is handed to weapons.
InventoryItemFactory::InventoryItemFactory(
    std::shared_ptr<core::IGamePrefabRepository> repository,
    std::shared_ptr<core::IPrefabConfigurationProvider> config,
    std::shared_ptr<core::IPlayerInventoryRepositoryProxy> inventoryRepository,
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
    std::shared_ptr<core::IEventManager> eventManager)
    : repository_(std::move(repository)),
      config_(std::move(config)),
      inventoryRepository_(std::move(inventoryRepository)),
      configurationProvider_(std::move(configurationProvider)),
      eventManager_(std::move(eventManager)) {}

std::shared_ptr<core::IInventoryItem> InventoryItemFactory::Create(std::string_view inventoryItemPrefabName,
                                                                   engine::GameObject* itemGameObject,
                                                                   const core::ItemMetadataList& metadata) {
    const core::IPrefabConfiguration* config = config_->GetConfigFor(inventoryItemPrefabName);
    using core::GamePrefabType;
    if (core::IsPrefabType(inventoryItemPrefabName, GamePrefabType::Gems) ||
        core::IsPrefabType(inventoryItemPrefabName, GamePrefabType::Money)) {
        return CreateWalletItem(inventoryItemPrefabName, itemGameObject, config);
    }
    if (core::IsPrefabType(inventoryItemPrefabName, GamePrefabType::Weapon))
        return CreateWeaponItem(inventoryItemPrefabName, itemGameObject, config, metadata);
    if (core::IsPrefabType(inventoryItemPrefabName, GamePrefabType::Ammo))
        return CreateAmmoItem(inventoryItemPrefabName, config);
    // A key that matched no kind above ends up here, so an unknown kind gives a plain item rather
    // than an error.
    return CreateDefaultItem(inventoryItemPrefabName, config);
}

std::shared_ptr<core::IInventoryItem> InventoryItemFactory::CreateWalletItem(
    std::string_view name, engine::GameObject* object, const core::IPrefabConfiguration* config) const {
    auto content = ContentOf(object);
    if (content == nullptr) {
        // The configuration is demanded only on this path; content taken from an object needs no
        // Value or Currency key.
        const auto& values = Required(config, name, core::Config::Value);
        content = std::make_shared<WalletContentInventoryItem>(
            values.GetConfigurationValue<std::int32_t>(core::Config::Value),
            values.GetConfigurationValue<core::Currency>(core::Config::Currency));
    }
    auto wallet = std::make_shared<WalletInventoryItem>(repository_, config, std::move(content));
    wallet->SetName(std::string(name));
    wallet->SetPrefabName(std::string(name));
    return wallet;
}

std::shared_ptr<core::IInventoryItem> InventoryItemFactory::CreateWeaponItem(
    std::string_view name, engine::GameObject* object, const core::IPrefabConfiguration* config,
    const core::ItemMetadataList& metadata) const {
    // A copy, because the caller's list is const and the records may be replaced below.
    core::ItemMetadataList records = metadata;
    if (const auto* holder = object != nullptr ? object->GetComponent<IWeaponAmmunitionHolder>() : nullptr) {
        // A picked-up weapon brings what it carried, whatever the records say.
        records.clear();
        // A holder with no ammunition leaves the list empty. With stocks of 12 and 5 on the object
        // and a passed record of 30, the weapon gets two records, 12 and 5.
        if (const auto ammunition = holder->Ammunition()) {
            for (const auto& stock : *ammunition) {
                records.push_back(std::make_shared<core::WeaponInventoryItemMetaData>(
                    stock->OrdnancePrefabName(), stock->OrdnanaceCount()));
            }
        }
    }
    auto weapon = std::make_shared<WeaponInventoryItem>(repository_, config, records, inventoryRepository_,
                                                        configurationProvider_, eventManager_);
    // The name comes from the weapon settings, while PrefabName below stays the template key.
    // Without a configuration this throws, and the new weapon is released.
    weapon->SetName(Required(config, name, core::Config::WeaponSettings)
                        .GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings)
                        .WeaponName);
    weapon->SetPrefabName(std::string(name));
    weapon->SetGameObject(object);
    return weapon;
}

std::shared_ptr<core::IInventoryItem> InventoryItemFactory::CreateAmmoItem(
    std::string_view name, const core::IPrefabConfiguration* config) {
    // Unlike a plain item, a stock cannot be made without a configuration, since its starting
    // count is read from there.
    const std::int32_t count = Required(config, name, core::Config::AmmoSettings)
                                   .GetConfigurationValue<core::AmmoSettings>(core::Config::AmmoSettings)
                                   .OrdnanceCount;
    return std::make_shared<OrdnanaceInventoryItem>(std::string(name), count, config);
}

std::shared_ptr<core::IInventoryItem> InventoryItemFactory::CreateDefaultItem(
    std::string_view name, const core::IPrefabConfiguration* config) {
    // The configuration may be null here; the item just stores the pointer. Its scene object is
    // not set, so HeldObjectOf in the commands finds nothing until SetGameObject is called.
    auto item = std::make_shared<InventoryItem>(config);
    item->SetName(std::string(name));
    item->SetPrefabName(std::string(name));
    return item;
}

}  // namespace tarnwell::inventory
