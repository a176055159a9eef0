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

// One row of the table below, read by MakeAmmoBox. The name decides where the ordnance count comes
// from: a named box takes its Value, a nameless one its fixedOrdnance. A row with a price needs a
// name as well, because its store entry reads the Name back from the configuration.
struct AmmoBox {
    const char* className = "";
    const char* key = "";
    std::int32_t value = 0;
    const char* name = "";           // "": no display name
    const char* ammoPrefab = "";     // "": unset
    const char* projectile = "";     // "": unset
    std::int32_t fixedOrdnance = 0;  // boxes without a name; the others carry their Value
    std::vector<std::string> weapons{};
    std::optional<float> price = std::nullopt;  // none: not sold
    vec3 shotPosition{0, 0, 1};
    // Passed on as vec3(shotScale). The default 0 would give the snapshot a zero scale, so each
    // row sets its own.
    float shotScale = 0;  // on every axis
};

// AddRows keeps a reference to each row inside its factory, so this array must stay at namespace
// scope and never become a local. The size must match the rows: with too few, the rest would be
// default rows that share an empty className and key.
const std::array<AmmoBox, 8> kAmmoBoxes = {{
    {.className = "PistolAmmoBoxConfig",
     .key = "PistolAmmoBox.ammo",
     .value = 25,
     .name = "Pistol Ammo Box",
     .ammoPrefab = "PistolShell.ammo",
     .weapons = {"Pistol.weapon"},
     .price = 250.0f,
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.className = "SniperAmmoBoxConfig",
     .key = "Sniper_Ammo_Box.ammo",
     .value = 50,
     .projectile = "Sniper.projectile",
     .fixedOrdnance = 5000,
     .weapons = {"Sniper.weapon"},
     .shotScale = 2.6f},
    {.className = "RPGAmmoBoxConfig",
     .key = "RPGAmmoBox.ammo",
     .value = 3,
     .name = "RPG Box",
     .projectile = "RocketMissileFire.projectile",
     .weapons = {"RPG.weapon"},
     .shotScale = 2.6f},
    {.className = "RifleAmmoBoxConfig",
     .key = "RifleAmmoBox.ammo",
     .value = 25,
     .name = "Rifle Shell Box",
     .ammoPrefab = "RifleShell.ammo",
     .weapons = {"Rifle.weapon"},
     .price = 450.0f,
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.className = "ProtonShellBoxConfig",
     .key = "ProtonShellBox.ammo",
     .value = 25,
     .name = "Proton Shell Box",
     .ammoPrefab = "ProtonShell.ammo",
     .weapons = {"ProtonCannon.weapon"},
     .price = 800.0f,
     .shotScale = 2.6f},
    {.className = "GrenadeLauncherAmmoBoxConfig",
     .key = "GrenadeLauncher_Ammo_Box.ammo",
     .value = 50,
     .projectile = "Grenade.projectile",
     .fixedOrdnance = 5000,
     .weapons = {"GrenadeLauncher.weapon"},
     .shotScale = 2.6f},
    {.className = "ShotgunAmmoBoxConfig",
     .key = "ShotgunAmmoBox.ammo",
     .value = 25,
     .name = "Shotgun Shell Box",
     .ammoPrefab = "ShotgunShell.ammo",
     .weapons = {"Shotgun.weapon"},
     .price = 350.0f,
     .shotPosition = {0, 0, 1},
     .shotScale = 2.6f},
    {.className = "EnergyAmmoBoxConfig",
     .key = "Energy_Ammo_Box.ammo",
     .value = 50,
     .projectile = "EnergyTrail.projectile",
     .fixedOrdnance = 5000,
     .weapons = {"Energy.weapon", "EnergyTwo.weapon"},
     .shotScale = 2.6f},
}};

// Shared by the ammo boxes and the explosive, so a change here resizes them all. The first
// vector's y is half the second's (0.07316259 against 0.1463252); read as centre and size, that
// puts the underside at height 0.
const core::ColliderSettings kBoxCollider =
    Box({2.235174e-8f, 0.07316259f, 0}, {0.4923247f, 0.1463252f, 0.3210337f});

// Builds in a fixed order: Value and Name go in first, because the store and ammo settings further
// down read them back from the configuration instead of from the row.
ConfigurationPtr MakeAmmoBox(const AmmoBox& row) {
    auto c = CommonResource(row.key);
    // Looks at the first character, so "" means nameless; the pointer itself must not be null.
    const bool named = *row.name != '\0';
    c->Add(Config::ScaleModifier, 5.5f)
        .Add(Config::AudioName, "collectammo.AudioClip")
        .Add(Config::Value, row.value);
    if (named)
        c->Add(Config::Name, row.name);
    c->Add(Config::ColliderSettings, kBoxCollider);
    // A row without a price gets no PurchasableSettings at all, rather than a price of zero. The
    // RPG box shows that a name alone does not put a box on sale.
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
    // The RPG box is named and holds its Value, 3. The sniper box is nameless, so it holds 5000
    // although its Value is 50.
    ammo.OrdnanceCount = named ? c->GetConfigurationValue<std::int32_t>(Config::Value) : row.fixedOrdnance;
    ammo.CompatibleWeapons = row.weapons;
    ammo.AmmoPrefab = row.ammoPrefab;
    c->Add(Config::AmmoSettings, ammo)
        .Add(Config::SnapShotSettings, Snapshot({0.5f, 0.5f}, {0.5f, 0.5f}, 600, row.shotPosition,
                                                vec3(row.shotScale), kItemShotRotation));
    return c;
}

// Built by hand because it needs blast entries that AmmoBox has no fields for. It shares the
// boxes' collider and snapshot framing, but with a scale of 2 instead of 2.6.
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
    // Only factories are stored here; a configuration is made when one is called, and each call
    // makes a new one. None of them uses its container argument, since these configurations need
    // nothing from the scope.
    AddRows(table, kAmmoBoxes, MakeAmmoBox);
    table.emplace("RDXExplosiveConfig", [](engine::Container&) { return MakeRdxExplosive(); });
}

}  // namespace tarnwell::catalogue
