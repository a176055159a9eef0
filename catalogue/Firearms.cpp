// The ten firearms, the projectiles they fire and the shells that load them.

#include "catalogue/CatalogueTable.h"
#include "catalogue/Configuration.h"
#include "catalogue/Values.h"

#include "core/settings/AmmoSettings.h"
#include "core/settings/CapsuleColliderSettings.h"
#include "core/settings/InventoryItemSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/PurchasableSettings.h"
#include "core/settings/WeaponSettings.h"

#include <array>
#include <optional>

namespace tarnwell::catalogue {
namespace {

using core::RigidBodySettings;

// The base of every firearm (and of the shotgun projectile).
ConfigurationPtr DefaultWeapon(std::string key) {
    // These values are a starting point, since a builder that adds the same key later replaces
    // them. MakeFirearm overwrites Range and SpawnVisualTimer, so the 10 and 0.4 do not survive in
    // a firearm, while Value, Audio, the body and the inventory preview do. A change to those four
    // reaches all ten firearms.
    auto c = MakeConfiguration(std::move(key));
    core::InventoryItemSettings preview;
    preview.PreviewPrefabName = "LaserPointerSolid.visual";
    c->Add(Config::Range, 10.0f)
        .Add(Config::Value, std::int32_t{1})
        .Add(Config::Audio, std::int32_t{0})
        .Add(Config::SpawnVisualTimer, 0.4f)
        .Add(Config::RidgidBodySettings, Body(3, 0, 0.5f, true, false, kFreezeRotation))
        .Add(Config::InventoryItemSettings, preview);
    return c;
}

// A firearm's own values. A field a row leaves out is unset (0, "", none) unless its default
// says otherwise: most firearms share it.
struct Firearm {
    // Text fields must stay non-null, with "" for a missing one: MakeFirearm reads the first
    // character of storeName and builds a string from key without a null test. Rows name their
    // fields in this declaration order, as designated initializers require, so a new field must
    // take the same place in the rows that set it.
    const char* className = "";
    const char* key = "";
    float range = 0;
    float spawnVisualTimer = 0.6f;
    const char* weaponName = "";
    float damage = 0;
    float fireRate = 0;
    float accuracy = 0;
    float choke = 0;
    // The sniper, the RPG, the grenade launcher and the two energy weapons leave magazine, reload
    // time, reload sound and shell ejection unset, so 0 and "" go into their WeaponSettings.
    std::int32_t magazine = 0;
    float reloadTime = 0;
    // Only the shotgun sets this, to 5; the other firearms store 0. It is separate from
    // ProjectileSettings.Instances, which each projectile row sets for itself with a default of 1.
    std::int32_t projectileInstances = 0;
    vec3 firePosition{0, 0, 0.3f};
    const char* fireSound = "";
    const char* projectile = "";
    const char* muzzle = "";
    const char* ammo = "";
    const char* reloadSound = "";
    const char* shellEjection = "";
    vec3 shotPosition{0, 0, 1};
    vec3 shotScale{2, 2, 2};
    const char* shotShader = "";
    // Presence decides, not the amount: a price of 0 would still create a store entry. The pistol,
    // the rifle, the proton cannon and the shotgun have one.
    std::optional<float> price = std::nullopt;  // none: not sold
    // Needed where the display name differs from the key's text: "ProtonCannon.weapon" would give
    // "ProtonCannon", so that row spells out "Proton Cannon". It has no effect on a row without a
    // price.
    const char* storeName = "";                 // "": the key's text before its first "."
};

// The declared size has to follow the number of rows. An extra row does not compile, but a missing
// one does, and leaves a default entry with an empty class name and key. The same holds for
// kProjectiles and kShells.
const std::array<Firearm, 10> kFirearms = {{
    {.className = "PistolConfig",
     .key = "Pistol.weapon",
     .range = 6,
     .spawnVisualTimer = 0.4f,
     .weaponName = "Pistol",
     .damage = 1,
     .fireRate = 0.5f,
     .accuracy = 1,
     .choke = 1,
     .magazine = 10,
     .reloadTime = 1,
     .firePosition = {0, 0, 0.2f},
     .fireSound = "etfx_shoot_pistol04.AudioClip",
     .projectile = "GreenSmallFire.projectile",
     .muzzle = "GreenMuzzleFlare.Particles",
     .ammo = "PistolShell.ammo",
     .reloadSound = "PistolReload.AudioClip",
     .shellEjection = "FX_Shell_Ejection_Small_02.Particles",
     .price = 1200.0f},
    {.className = "RifleConfig",
     .key = "Rifle.weapon",
     .range = 12,
     .weaponName = "Rifle",
     .damage = 1,
     .fireRate = 0.15f,
     .accuracy = 5,
     .choke = 1,
     .magazine = 25,
     .reloadTime = 1,
     .fireSound = "etfx_shoot_laser.AudioClip",
     .projectile = "BlueSmallFire.projectile",
     .muzzle = "BlueMuzzleFlare.Particles",
     .ammo = "RifleShell.ammo",
     .reloadSound = "RifleReload.AudioClip",
     .shellEjection = "FX_Shell_Ejection_Small_02.Particles",
     .shotShader = kSimpleLitShader,
     .price = 8000.0f},
    {.className = "ProtonCannonConfig",
     .key = "ProtonCannon.weapon",
     .range = 12,
     .weaponName = "Proton Cannon",
     .damage = 1,
     .fireRate = 1.5f,
     .accuracy = 2,
     .choke = 1,
     .magazine = 25,
     .reloadTime = 1,
     .fireSound = "etfx_shoot_laser.AudioClip",
     .projectile = "ProtonMissile.projectile",
     .muzzle = "BlueMuzzleFlare.Particles",
     .ammo = "ProtonShell.ammo",
     .reloadSound = "RifleReload.AudioClip",
     .shellEjection = "FX_Shell_Ejection_Small_02.Particles",
     .shotPosition = {0.3f, -0.1f, 1},
     .shotShader = kSimpleLitShader,
     .price = 25000.0f,
     .storeName = "Proton Cannon"},
    {.className = "SlowRifleConfig",
     .key = "SlowRifle.weapon",
     .range = 12,
     .weaponName = "Rifle",
     .damage = 1,
     .fireRate = 1,
     .accuracy = 2,
     .choke = 5,
     .magazine = 25,
     .reloadTime = 1,
     .fireSound = "etfx_shoot_laser.AudioClip",
     .projectile = "BlueSmallFire.projectile",
     .muzzle = "BlueMuzzleFlare.Particles",
     .ammo = "RifleShell.ammo",
     .reloadSound = "RifleReload.AudioClip",
     .shellEjection = "FX_Shell_Ejection_Small_02.Particles",
     .shotShader = kSimpleLitShader},
    {.className = "SniperConfig",
     .key = "Sniper.weapon",
     .range = 12,
     .weaponName = "Sniper",
     .damage = 10,
     .fireRate = 1.1f,
     .accuracy = 2,
     .choke = 1,
     .fireSound = "etfx_shoot_pistol04.AudioClip",
     .projectile = "Sniper.projectile",
     .muzzle = "BulletMuzzleFire.Particles",
     .ammo = "RifleShell.ammo"},
    {.className = "RPGConfig",
     .key = "RPG.weapon",
     .range = 15,
     .weaponName = "RPG",
     .damage = 1,
     .fireRate = 1,
     .accuracy = 2,
     .choke = 1,
     .fireSound = "etfx_shoot_rocket.AudioClip",
     .projectile = "RocketMissileFire.projectile",
     .muzzle = "BulletMuzzleFire.Particles",
     .ammo = "RPGAmmo.ammo",
     .shotScale = {1, 1, 1}},
    {.className = "GrenadeLauncherConfig",
     .key = "GrenadeLauncher.weapon",
     .range = 12,
     .weaponName = "Grenade Launcher",
     .damage = 1,
     .fireRate = 1.2f,
     .accuracy = 2,
     .choke = 1,
     .fireSound = "etfx_shoot_rocket.AudioClip",
     .projectile = "Grenade.projectile",
     .muzzle = "BulletMuzzleFire.Particles",
     .ammo = "GrenadeShell.ammo"},
    {.className = "ShotgunConfig",
     .key = "Shotgun.weapon",
     .range = 8,
     .weaponName = "Shotgun",
     .damage = 4,
     .fireRate = 1.5f,
     .accuracy = 2,
     .choke = 4,
     .magazine = 5,
     .reloadTime = 1,
     .projectileInstances = 5,
     .firePosition = {0, 0, -0.3f},  // behind the origin
     .fireSound = "gun_shotgun_shot_04.AudioClip",
     .projectile = "BulletSmallFire.projectile",
     .muzzle = "BlazingRedMuzzleFlare.Particles",
     .ammo = "ShotgunShell.ammo",
     .reloadSound = "gun_shotgun_load_bullet_06.AudioClip",
     .shellEjection = "FX_Shell_Ejection_Small_Shotgun.Particles",
     .shotPosition = {0.2f, 0, 1},
     .price = 6000.0f},
    {.className = "EnergyConfig",
     .key = "Energy.weapon",
     .range = 12,
     .weaponName = "Energy",
     .damage = 1,
     .fireRate = 1,
     .accuracy = 2,
     .choke = 1,
     .fireSound = "etfx_shoot_laser.AudioClip",
     .projectile = "EnergyTrail.projectile",
     .muzzle = "BulletMuzzleFire.Particles",
     .ammo = "RifleShell.ammo"},
    {.className = "EnergyWeaponTwoConfig",
     .key = "EnergyTwo.weapon",
     .range = 12,
     .weaponName = "EnergyTwo",
     .damage = 6,
     .fireRate = 0.75f,
     .accuracy = 2,
     .choke = 1,
     .fireSound = "etfx_shoot_lightning2.AudioClip",
     .projectile = "EnergyTwo.projectile",
     .muzzle = "BulletMuzzleFire.Particles",
     .ammo = "RifleShell.ammo"},
}};

// find returns npos when there is no dot, and substr then yields the whole key. "Pistol.weapon"
// gives "Pistol"; only the first dot counts, so "a.b.weapon" would give "a".
std::string BeforeFirstDot(const std::string& key) {
    return key.substr(0, key.find('.'));
}

// Turns a row into a configuration in three layers: the shared base, then the row's values
// together with constants common to all firearms, then a store entry for a row with a price. The
// base has to come first because a later Add replaces an earlier one.
ConfigurationPtr MakeFirearm(const Firearm& row) {
    auto c = DefaultWeapon(row.key);
    core::WeaponSettings weapon;
    weapon.WeaponName = row.weaponName;
    weapon.FireSound = row.fireSound;
    weapon.ParticlesFireName = row.projectile;
    weapon.ParitclesMuzzleName = row.muzzle;
    // Not a row field: this distance and the WieldTimer below are the same for all firearms, so a
    // change here affects all ten.
    weapon.BulletSpawnDistance = 0.2f;
    weapon.DamageValue = row.damage;
    weapon.FireRateSeconds = row.fireRate;
    weapon.FirePositions = {row.firePosition};
    weapon.WieldTimer = 0.6f;
    weapon.Accuracy = row.accuracy;
    weapon.Choke = row.choke;
    weapon.AmmoPrefab = row.ammo;
    weapon.MagazineSize = row.magazine;
    weapon.ReloadTimeSeconds = row.reloadTime;
    weapon.ReloadSound = row.reloadSound;
    weapon.ProjectileInstances = row.projectileInstances;
    weapon.ParticlesShellEjectionName = row.shellEjection;
    c->Add(Config::Range, row.range)
        .Add(Config::SpawnVisualTimer, row.spawnVisualTimer)
        .Add(Config::WieldAudioClipName, "collectxp.AudioClip")
        .Add(Config::ScaleModifier, 1.5f)
        .Add(Config::AudioName, "collectammo.AudioClip")
        .Add(Config::ColliderSettings, Box({0, 0.06250001f, 0}, {0.5386889f, 0.125f, 0.2016146f}))
        .Add(Config::WeaponSettings, weapon)
        .Add(Config::SnapShotSettings, Snapshot({0.5f, 0.5f}, {0.5f, 0.5f}, 600, row.shotPosition,
                                                row.shotScale, kItemShotRotation, row.shotShader));
    // Six of the ten rows have no price and get no PurchasableSettings at all, so code that reads
    // the key from a firearm has to expect it to be absent.
    if (row.price) {
        core::PurchasableSettings store;
        store.Currency = core::Currency::Money;
        store.Price = *row.price;
        // The first character is tested because comparing the pointer with "" would compare
        // addresses. For the rifle it is '\0', and the name comes from "Rifle.weapon" as "Rifle".
        store.Name = *row.storeName != '\0' ? std::string(row.storeName) : BeforeFirstDot(row.key);
        store.PurchasableItemPrefabName = row.key;
        c->Add(Config::PurchasableSettings, store);
    }
    return c;
}

// A projectile's own values; every projectile has a capsule of height 0.5 along the forward axis
// and a body with angular drag 0.5, not kinematic, without constraints.
struct Projectile {
    const char* className = "";
    const char* key = "";
    const char* name = "";  // "": no display name
    float speed = 0;
    float damage = 0;
    float lifeTime = 0;
    std::int32_t instances = 1;
    const char* impactParticles = "";
    float radius = 0.1f;
    float mass = 1;
    float drag = 0;
    bool gravity = false;
};

// Fields left out take the defaults of Projectile, so six of the seven bodies have mass 1, no drag
// and no gravity. The grenade sets mass 3, drag 0.25 and gravity, and its speed is 2500 where the
// others range from 3 to 60.
const std::array<Projectile, 7> kProjectiles = {{
    {.className = "DefaultProjectileSettings",
     .key = "Default.projectile",
     .name = "Pistol Round",
     .speed = 5,
     .damage = 10,
     .lifeTime = 1.2f},
    {.className = "SniperProjectileSettings",
     .key = "Sniper.projectile",
     .speed = 60,
     .damage = 60,
     .lifeTime = 2},
    {.className = "RPGProjectileSettings",
     .key = "RocketMissileFire.projectile",
     .speed = 35,
     .damage = 60,
     .lifeTime = 1.2f,
     .radius = 0.15f},
    {.className = "GrenadeLauncherProjectileSettings",
     .key = "Grenade.projectile",
     .speed = 2500,
     .damage = 70,
     .lifeTime = 1.2f,
     .mass = 3,
     .drag = 0.25f,
     .gravity = true},
    {.className = "EnergyProjectileSettings",
     .key = "EnergyTrail.projectile",
     .speed = 50,
     .damage = 60,
     .lifeTime = 1.2f,
     .radius = 0.15f},
    {.className = "ProtonProjectileSettings",
     .key = "ProtonMissile.projectile",
     .name = "Proton Round",
     .speed = 3,
     .damage = 100,
     .lifeTime = 1.2f,
     .impactParticles = "ProtonExplosion.Particles"},
    {.className = "ShotgunProjectileSettings",
     .key = "Shotgun.projectile",
     .speed = 60,
     .damage = 3,
     .lifeTime = 0.8f,
     .instances = 5},
}};

ConfigurationPtr MakeProjectile(const Projectile& row) {
    // The shotgun's projectile is built on the firearm base and so also answers its values.
    const std::string key = row.key;
    // The key is a std::string so that == compares the text; two const char* would compare
    // addresses. From the base this one row keeps Range 10, Value 1, Audio 0, SpawnVisualTimer 0.4
    // and the inventory preview, which the other six projectiles are not given.
    auto c = key == "Shotgun.projectile" ? DefaultWeapon(key) : MakeConfiguration(key);
    core::ProjectileSettings projectile;
    projectile.Speed = row.speed;
    projectile.Damage = row.damage;
    projectile.LifeTime = row.lifeTime;
    projectile.Instances = row.instances;
    projectile.ImpactParticles = row.impactParticles;
    core::CapsuleColliderSettings capsule;
    capsule.Radius = row.radius;
    capsule.Height = 0.5f;
    capsule.Direction = 2;
    // An unnamed projectile gets no Name entry rather than an empty one. Only Default.projectile
    // and ProtonMissile.projectile have a name.
    if (*row.name != '\0')
        c->Add(Config::Name, row.name);
    // The body must be added after the base. For Shotgun.projectile it replaces the firearm's body
    // of mass 3, with gravity and frozen rotation, by one of mass 1 without gravity or
    // constraints.
    c->Add(Config::ProjectileSettings, projectile)
        .Add(Config::CapsuleColliderSettings, capsule)
        .Add(Config::RidgidBodySettings, Body(row.mass, row.drag, 0.5f, row.gravity, false, 0));
    return c;
}

// A shell and its weapon refer to each other by key: Pistol.weapon names PistolShell.ammo as its
// ammunition, and that shell's row names Pistol.weapon as the compatible weapon. These are plain
// strings that nothing here compares, so a renamed key has to be changed on both sides.
struct Shell {
    const char* className = "";
    const char* key = "";
    const char* name = "";  // "": neither a name nor ammunition settings
    const char* projectile = "";
    const char* weapon = "";
    vec3 shotPosition{0, -0.2f, 1};
    float shotScale = 0;  // on every axis
    vec3 shotRotation{0};
};

// "RPGAmmo.ammo" has no name and no AmmoSettings: only its thumbnail.
const std::array<Shell, 5> kShells = {{
    {.className = "PistolShellAmmoConfig",
     .key = "PistolShell.ammo",
     .name = "Pistol Round",
     .projectile = "GreenSmallFire.projectile",
     .weapon = "Pistol.weapon",
     .shotPosition = {0, 0, 1},
     .shotScale = 20,
     .shotRotation = {45, 260, 0}},
    {.className = "RifleShellAmmoConfig",
     .key = "RifleShell.ammo",
     .name = "Rifle Round",
     .projectile = "BlueSmallFire.projectile",
     .weapon = "Rifle.weapon",
     .shotPosition = {0, 0, 1},
     .shotScale = 13,
     .shotRotation = {-45, 260, 0}},
    {.className = "ShotgunShellAmmoConfig",
     .key = "ShotgunShell.ammo",
     .name = "Shotgun Shell",
     .projectile = "BulletSmallFire.projectile",
     .weapon = "Shotgun.weapon",
     .shotPosition = {0, 0, 1},
     .shotScale = 12,
     .shotRotation = {45, 260, 0}},
    {.className = "ProtonShellAmmoConfig",
     .key = "ProtonShell.ammo",
     .name = "Proton Round",
     .projectile = "ProtonMissile.projectile",
     .weapon = "ProtonCannon.weapon",
     .shotPosition = {0, 0, 1},
     .shotScale = 12,
     .shotRotation = {-45, 260, 0}},
    {.className = "RPGShellAmmoConfig",
     .key = "RPGAmmo.ammo",
     .shotPosition = {0, 0, 1},
     .shotScale = 5,
     .shotRotation = {-45, 260, 0}},
}};

// The name alone decides whether a shell gets ammunition settings: a row with a projectile and a
// weapon but no name would have both left out of its configuration.
ConfigurationPtr MakeShell(const Shell& row) {
    auto c = MakeConfiguration(row.key);
    c->Add(Config::SnapShotSettings,
           Snapshot({0.5f, 0.5f}, {0.5f, 0.5f}, 600, {0, -0.2f, 1}, vec3(35), {45, 260, 0}));
    if (*row.name != '\0') {
        core::AmmoSettings ammo;
        ammo.ProjectilePrefab = row.projectile;
        ammo.OrdnanceCount = 1;
        ammo.CompatibleWeapons = {row.weapon};
        ammo.AmmoPrefab = row.key;
        c->Add(Config::Name, row.name).Add(Config::AmmoSettings, ammo);
    }
    // This stands outside the condition, so RPGAmmo.ammo gets its thumbnail too. A vec3 of one
    // number fills the three axes: the pistol shell's scale of 20 becomes (20, 20, 20).
    c->Add(Config::SnapShotSettings, Snapshot({0.5f, 0.5f}, {0.5f, 0.5f}, 600, row.shotPosition,
                                              vec3(row.shotScale), row.shotRotation));
    return c;
}

}  // namespace

void AddFirearms(CatalogueTable& table) {
    // Each table is paired with the builder for its row type. The tables have static storage, so
    // their rows stay readable for a builder that runs after this function has returned.
    AddRows(table, kFirearms, MakeFirearm);
    AddRows(table, kProjectiles, MakeProjectile);
    AddRows(table, kShells, MakeShell);
}

}  // namespace tarnwell::catalogue
