/*
 * Supplies small configurations whose constructors fill in everything the lookup and read tests
 * expect. Each passes its name to the base and adds values under keys; a derived class runs after
 * its base and so overrides what it stores again. The values are repeated literally in the tests,
 * so both have to change together.
 */
#pragma once
// A few configurations in the shape of the catalogue's: a common base, a class derived from it,
// kind defaults and the game configuration.

#include "core/config/PrefabConfigurationBase.h"
#include "core/saves/Currency.h"
#include "core/settings/GameSettings.h"
#include "core/settings/WeaponSettings.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>
#include <vector>

namespace tarnwell::core::testing {

// Polymorphic records stand in for the objective settings forms of the level subsystem.
struct BaseObjectiveSettings {
    // Makes the type polymorphic, which the dynamic_cast in the read tests depends on.
    virtual ~BaseObjectiveSettings() = default;
    std::string Id;
};
struct WaveObjectiveSettingsForm : BaseObjectiveSettings {
    // The default is what the tests look for, since the pistol stores this record unchanged.
    int Waves = 3;
};

class CommonWeaponConfig : public PrefabConfigurationBase {
public:
    // Runs before the body of a derived constructor, so these values serve as defaults.
    explicit CommonWeaponConfig(std::string name) : PrefabConfigurationBase(std::move(name)) {
        AddConfig(Config::Range, 5.0f);
        AddConfig(Config::Value, 1);
        AddConfig(Config::AudioName, "Common.audio");
        AddConfig(Config::Audio, 0);
        WeaponSettings weapon;
        weapon.WeaponName = "Common";
        AddConfig(Config::WeaponSettings, weapon);
    }
};

class PistolConfig final : public CommonWeaponConfig {
public:
    PistolConfig() : CommonWeaponConfig("Pistol.weapon") {
        // Stores Range a second time: the 5 from the base gives way to 12.
        AddConfig(Config::Range, 12.0f);
        // A fresh record replaces the base's as a whole; its fields are not merged with those set
        // there.
        WeaponSettings weapon;
        weapon.WeaponName = "Pistol";
        weapon.MagazineSize = 8;
        AddConfig(Config::WeaponSettings, weapon);
        AddConfig(Config::LootList, std::vector<std::string>{"Pistol_Ammo_Box.ammo"});
        AddConfig(Config::SpawnPosition,
                  std::map<std::string, glm::vec3>{{"Default.weapon", glm::vec3(1, 2, 3)}});
        // Present but without a value, unlike a key that was never added.
        AddConfig(Config::ColliderSettings, ConfigNone{});
        // Stored under its derived type, so that it can be read both as that type and as its base.
        AddConfig(Config::ObjectiveSettings, WaveObjectiveSettingsForm{});
        AddConfig(Config::PurchasableSettings, 1);
    }
};

class DefaultMoneyConfig final : public PrefabConfigurationBase {
public:
    DefaultMoneyConfig() : PrefabConfigurationBase("Default.money") {
        AddConfig(Config::Value, 100);
        AddConfig(Config::Currency, Currency::Money);
        AddConfig(Config::SpawnRotation, glm::vec3(0, 90, 0));
    }
};

// Its own configuration beside the kind default "Default.money": its own comes first.
class FiveHundredMoneyConfig final : public PrefabConfigurationBase {
public:
    FiveHundredMoneyConfig() : PrefabConfigurationBase("500.money") { AddConfig(Config::Value, 500); }
};

class DefaultProjectileConfig final : public PrefabConfigurationBase {
public:
    // Stores no values, yet can be found by name like the others.
    DefaultProjectileConfig() : PrefabConfigurationBase("Default.projectile") {}
};

class AmmoBoxConfig final : public PrefabConfigurationBase {
public:
    AmmoBoxConfig() : PrefabConfigurationBase("Pistol_Ammo_Box.ammo") {
        // Makes this the second configuration, after the pistol, to be listed for this key.
        AddConfig(Config::PurchasableSettings, 2);
    }
};

class GameConfig final : public PrefabConfigurationBase {
public:
    GameConfig() : PrefabConfigurationBase("Game") {
        GameSettings settings;
        settings.GameId = "test-game";
        settings.NavigationAdFrequency = 4;
        AddConfig(Config::GameSettings, settings);
    }
};

}  // namespace tarnwell::core::testing
