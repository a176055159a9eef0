// The ammunition boxes and the one placeable explosive charge.

#include "catalogue/CatalogueTable.h"
#include "catalogue/CommonResource.h"
#include "catalogue/Values.h"

#include "core/settings/AmmoSettings.h"
#include "core/settings/PurchasableSettings.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::catalogue {
namespace {

struct AmmoBox {
    const char* className;
    const char* key;
    std::int32_t value;
    const char* name;            // "" no display name
    const char* ammoPrefab;      // "" unset
    const char* projectile;      // "" unset
    std::int32_t fixedOrdnance;  // boxes without a name; the others carry their Value
    std::vector<std::string> weapons;
    std::optional<float> price;
    vec3 shotPosition;
    float shotScale;
};

const std::array<AmmoBox, 8> kAmmoBoxes = {{
    {"PistolAmmoBoxConfig",
     "PistolAmmoBox.ammo",
     25,
     "Pistol Ammo Box",
     "PistolShell.ammo",
     "",
     0,
     {"Pistol.weapon"},
     250.0f,
     {0, -0.2f, 1},
     10},
    {"SniperAmmoBoxConfig",
     "Sniper_Ammo_Box.ammo",
     50,
     "",
     "",
     "Sniper.projectile",
     5000,
     {"Sniper.weapon"},
     std::nullopt,
     {0, 0, 1},
     2},
    {"RPGAmmoBoxConfig",
     "RPGAmmoBox.ammo",
     3,
     "RPG Box",
     "",
     "RocketMissileFire.projectile",
     0,
     {"RPG.weapon"},
     std::nullopt,
     {0, 0, 1},
     8},
    {"RifleAmmoBoxConfig",
     "RifleAmmoBox.ammo",
     25,
     "Rifle Shell Box",
     "RifleShell.ammo",
     "",
     0,
     {"Rifle.weapon"},
     450.0f,
     {0, -0.2f, 1},
     8},
    {"ProtonShellBoxConfig",
     "ProtonShellBox.ammo",
     25,
     "Proton Shell Box",
     "ProtonShell.ammo",
     "",
     0,
     {"ProtonCannon.weapon"},
     800.0f,
     {0, 0, 1},
     8},
    {"GrenadeLauncherAmmoBoxConfig",
     "GrenadeLauncher_Ammo_Box.ammo",
     50,
     "",
     "",
     "Grenade.projectile",
     5000,
     {"GrenadeLauncher.weapon"},
     std::nullopt,
     {0, 0, 1},
     2},
    {"ShotgunAmmoBoxConfig",
     "ShotgunAmmoBox.ammo",
     25,
     "Shotgun Shell Box",
     "ShotgunShell.ammo",
     "",
     0,
     {"Shotgun.weapon"},
     350.0f,
     {0, -0.5f, 1},
     8},
    {"EnergyAmmoBoxConfig",
     "Energy_Ammo_Box.ammo",
     50,
     "",
     "",
     "EnergyTrail.projectile",
     5000,
     {"Energy.weapon", "EnergyTwo.weapon"},
     std::nullopt,
     {0, 0, 1},
     2},
}};

const core::ColliderSettings kBoxCollider =
    Box({2.235174e-8f, 0.07316259f, 0}, {0.4923247f, 0.1463252f, 0.3210337f});

ConfigurationPtr MakeAmmoBox(const AmmoBox& row) {
    auto c = CommonResource(row.key);
    const bool named = *row.name != '\0';
    c->Add(Config::ScaleModifier, 5.5f)
        .Add(Config::AudioName, "collectammo.AudioClip")
        .Add(Config::Value, row.value);
    if (named)
        c->Add(Config::Name, row.name);
    c->Add(Config::ColliderSettings, kBoxCollider);
    if (row.price) {
        core::PurchasableSettings store;
        store.Currency = core::Currency::Money;
        store.Price = *row.price;
        store.Name = c->GetConfigurationValue<std::string>(Config::Name);
        store.PurchasableItemPrefabName = c->PrefabName();
        store.Consumable = true;
        c->Add(Config::PurchasableSettings, store);
    }
    core::AmmoSettings ammo;
    ammo.ProjectilePrefab = row.projectile;
    ammo.OrdnanceCount = named ? c->GetConfigurationValue<std::int32_t>(Config::Value) : row.fixedOrdnance;
    ammo.CompatibleWeapons = row.weapons;
    ammo.AmmoPrefab = row.ammoPrefab;
    c->Add(Config::AmmoSettings, ammo)
        .Add(Config::SnapShotSettings, Snapshot({0.5f, 0.5f}, {0.5f, 0.5f}, 600, row.shotPosition,
                                                vec3(row.shotScale), kItemShotRotation));
    return c;
}

ConfigurationPtr MakeRdxExplosive() {
    auto c = CommonResource("RDX.explosive");
    c->Add(Config::ScaleModifier, 1.5f)
        .Add(Config::Radius, 3.0f)
        .Add(Config::Force, 3.3f)
        .Add(Config::LayerMask, "Damageable")
        .Add(Config::ParticleName, "21StylizedExplosion_Small")
        .Add(Config::Nitrogen, std::int32_t{3})
        .Add(Config::VisualIndicatorPrefabName, "BasicZoneBlue")
        .Add(Config::SizeModifier, 0.75f)
        .Add(Config::Range, 3.0f)
        .Add(Config::AudioName, "collectammo.AudioClip")
        .Add(Config::SnapShotSettings,
             Snapshot({0.5f, 0.5f}, {0.5f, 0.5f}, 600, {0, 0, 1}, vec3(2), kItemShotRotation))
        .Add(Config::ColliderSettings, kBoxCollider)
        .Add(Config::SpawnVisualTimer, 0.4f);
    return c;
}

}  // namespace

void AddAmmunition(CatalogueTable& table) {
    AddRows(table, kAmmoBoxes, MakeAmmoBox);
    table.emplace("RDXExplosiveConfig", [](engine::Container&) { return MakeRdxExplosive(); });
}

}  // namespace tarnwell::catalogue
