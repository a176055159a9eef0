/*
 * Gives tests a small fixed set of item, wallet, game and player configurations. Each class fills
 * its settings in its constructor and hands its key to the base; Configurations builds the entries
 * as shared const objects, and Lookup puts that list into a new provider. The entries refer to
 * each other by key: weapons name ammunition, ammunition names weapons, the game names the player,
 * and the player's loadout names weapons and rounds. A key changed in one place must therefore be
 * changed in the others.
 */
#pragma once
// Item configurations with the catalogue's values, registered the way the catalogue registers
// them, and the configuration lookup over them. The shells name their weapons by the weapons' own
// keys, as the catalogue's do. "Carbine.weapon" is a test weapon with a 30-round magazine whose
// shells list it in another letter case ("Carbine.Weapon"): taking them asks for the exact key,
// a reload from them does not.

#include "core/config/PrefabConfigurationBase.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/saves/Currency.h"
#include "core/saves/SlotData.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/AmmoSettings.h"
#include "core/settings/GameSettings.h"
#include "core/settings/InventoryEquipSettings.h"
#include "core/settings/WeaponSettings.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::testing_items {

using core::Config;

// Sets four weapon settings and leaves the rest at the defaults of core::WeaponSettings. It
// registers no range or placement, so code that asks for those needs another configuration.
class WeaponConfig final : public core::PrefabConfigurationBase {
public:
    WeaponConfig(std::string key, std::string weaponName, std::string ammoPrefab, std::int32_t magazine,
                 bool melee = false)
        : PrefabConfigurationBase(std::move(key)) {
        core::WeaponSettings settings;
        settings.WeaponName = std::move(weaponName);
        settings.AmmoPrefab = std::move(ammoPrefab);
        settings.MagazineSize = magazine;
        settings.IsMelee = melee;
        AddConfig(Config::WeaponSettings, settings);
    }
};

class AmmoConfig final : public core::PrefabConfigurationBase {
public:
    // key is the item's own name, ammoPrefab the round it stands for. For a shell the two are
    // equal; RifleAmmoBox.ammo names RifleShell.ammo instead, with a count of 25 where a shell has
    // 1.
    AmmoConfig(std::string key, std::string name, std::int32_t count, std::vector<std::string> compatible,
               std::string ammoPrefab)
        : PrefabConfigurationBase(std::move(key)) {
        // An empty name leaves the Name entry out altogether, so a reader meets a missing entry
        // rather than an empty text.
        if (!name.empty())
            AddConfig(Config::Name, std::move(name));
        core::AmmoSettings settings;
        settings.OrdnanceCount = count;
        settings.CompatibleWeapons = std::move(compatible);
        settings.AmmoPrefab = std::move(ammoPrefab);
        AddConfig(Config::AmmoSettings, settings);
    }
};

class WalletConfig final : public core::PrefabConfigurationBase {
public:
    WalletConfig(std::string key, std::int32_t value, core::Currency currency)
        : PrefabConfigurationBase(std::move(key)) {
        AddConfig(Config::Value, value);
        AddConfig(Config::Currency, currency);
    }
};

// The key is fixed as Game, and the name passed in has to match the key PlayerConfig registers, or
// the default character cannot be found in the lookup.
class GameConfig final : public core::PrefabConfigurationBase {
public:
    explicit GameConfig(std::string defaultPlayer) : PrefabConfigurationBase("Game") {
        core::GameSettings settings;
        settings.DefaultPlayerCharacter = std::move(defaultPlayer);
        AddConfig(Config::GameSettings, settings);
    }
};

/// A player character whose default loadout is a pistol with unlimited rounds and a rifle.
class PlayerConfig final : public core::PrefabConfigurationBase {
public:
    PlayerConfig() : PrefabConfigurationBase("PlayerCyberPunk.PlayerUnitActor") {
        core::InventoryEquipSettings equipment;
        // The rifle starts with 20 rounds in a 25-round magazine, which leaves room for 5. The
        // pistol's -1 is the unlimited count.
        equipment.Slots = {
            std::make_shared<core::SlotData>(
                "Pistol.weapon",
                core::ItemMetadataList{std::make_shared<core::WeaponInventoryItemMetaData>("", -1)}),
            std::make_shared<core::SlotData>(
                "Rifle.weapon", core::ItemMetadataList{std::make_shared<core::WeaponInventoryItemMetaData>(
                                    "RifleShell.ammo", 20)}),
        };
        AddConfig(Config::InventoryEquipSettings, equipment);
    }
};

// Not all entries are regular. x.Weapon.ammo is a weapon by its settings although its key ends
// like ammunition, the sword has a magazine of 0, and the energy box lists two weapons that have
// no entry here.
inline std::vector<std::shared_ptr<const core::IPrefabConfiguration>> Configurations() {
    return {
        std::make_shared<WeaponConfig>("Pistol.weapon", "Pistol", "PistolShell.ammo", 10),
        std::make_shared<WeaponConfig>("Rifle.weapon", "Rifle", "RifleShell.ammo", 25),
        std::make_shared<WeaponConfig>("Shotgun.weapon", "Shotgun", "ShotgunShell.ammo", 5),
        std::make_shared<WeaponConfig>("Carbine.weapon", "Carbine", "CarbineShell.ammo", 30),
        std::make_shared<WeaponConfig>("Sword.weapon", "Sword", "", 0, true),
        std::make_shared<WeaponConfig>("x.Weapon.ammo", "x", "RifleShell.ammo", 25),
        std::make_shared<AmmoConfig>("PistolShell.ammo", "Pistol Round", 1,
                                     std::vector<std::string>{"Pistol.weapon"}, "PistolShell.ammo"),
        std::make_shared<AmmoConfig>("RifleShell.ammo", "Rifle Round", 1,
                                     std::vector<std::string>{"Rifle.weapon"}, "RifleShell.ammo"),
        std::make_shared<AmmoConfig>("CarbineShell.ammo", "Carbine Round", 1,
                                     std::vector<std::string>{"Carbine.Weapon"}, "CarbineShell.ammo"),
        std::make_shared<AmmoConfig>("RifleAmmoBox.ammo", "Rifle Shell Box", 25,
                                     std::vector<std::string>{"Rifle.weapon"}, "RifleShell.ammo"),
        std::make_shared<AmmoConfig>("ShotgunAmmoBox.ammo", "Shotgun Shell Box", 25,
                                     std::vector<std::string>{"Shotgun.weapon"}, "ShotgunShell.ammo"),
        std::make_shared<AmmoConfig>("Energy_Ammo_Box.ammo", "", 5000,
                                     std::vector<std::string>{"Energy.weapon", "EnergyTwo.weapon"}, ""),
        std::make_shared<WalletConfig>("50000Case.money", 50000, core::Currency::Money),
        std::make_shared<WalletConfig>("Default.money", 100, core::Currency::Money),
        std::make_shared<WalletConfig>("Default.gems", 1, core::Currency::Gems),
        std::make_shared<GameConfig>("PlayerCyberPunk.PlayerUnitActor"),
        std::make_shared<PlayerConfig>(),
    };
}

// Each call builds a new provider over new objects, so tests share no state through it.
inline std::shared_ptr<core::PrefabConfigurationProvider> Lookup() {
    return std::make_shared<core::PrefabConfigurationProvider>(Configurations());
}

}  // namespace tarnwell::testing_items
