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

struct Firearm {
    const char* className;
    const char* key;
    float range;
    float spawnVisualTimer;
    const char* weaponName;
    float damage;
    float fireRate;
    float accuracy;
    float choke;
    std::int32_t magazine;
    float reloadTime;
    std::int32_t projectileInstances;
    vec3 firePosition;
    const char* fireSound;
    const char* projectile;
    const char* muzzle;
    const char* ammo;
    const char* reloadSound;  // "" unset
    const char* shellEjection;
    vec3 shotPosition;
    vec3 shotScale;
    const char* shotShader;
    std::optional<float> price;
    const char* storeName;  // "" the key's text before its first "."
};

const std::array<Firearm, 10> kFirearms = {{
    {"PistolConfig",
     "Pistol.weapon",
     6,
     0.4f,
     "Pistol",
     1,
     0.5f,
     1,
     1,
     10,
     1,
     0,
     {0, 0, 0.2f},
     "etfx_shoot_pistol04.AudioClip",
     "GreenSmallFire.projectile",
     "GreenMuzzleFlare.Particles",
     "PistolShell.ammo",
     "PistolReload.AudioClip",
     "FX_Shell_Ejection_Small_02.Particles",
     {0, 0, 1},
     {2, 2, 2},
     "",
     1200.0f,
     ""},
    {"RifleConfig",
     "Rifle.weapon",
     12,
     0.6f,
     "Rifle",
     1,
     0.15f,
     5,
     1,
     25,
     1,
     0,
     {0, 0, 0.3f},
     "etfx_shoot_laser.AudioClip",
     "BlueSmallFire.projectile",
     "BlueMuzzleFlare.Particles",
     "RifleShell.ammo",
     "RifleReload.AudioClip",
     "FX_Shell_Ejection_Small_02.Particles",
     {0, 0, 1},
     {2, 2, 2},
     kSimpleLitShader,
     8000.0f,
     ""},
    {"ProtonCannonConfig",
     "ProtonCannon.weapon",
     12,
     0.6f,
     "Proton Cannon",
     1,
     1.5f,
     2,
     1,
     25,
     1,
     0,
     {0, 0, 0.3f},
     "etfx_shoot_laser.AudioClip",
     "ProtonMissile.projectile",
     "BlueMuzzleFlare.Particles",
     "ProtonShell.ammo",
     "RifleReload.AudioClip",
     "FX_Shell_Ejection_Small_02.Particles",
     {0.3f, -0.1f, 1},
     {2, 2, 2},
     kSimpleLitShader,
     25000.0f,
     "Proton Cannon"},
    {"SlowRifleConfig",
     "SlowRifle.weapon",
     12,
     0.6f,
     "Rifle",
     1,
     1,
     2,
     5,
     25,
     1,
     0,
     {0, 0, 0.3f},
     "etfx_shoot_laser.AudioClip",
     "BlueSmallFire.projectile",
     "BlueMuzzleFlare.Particles",
     "RifleShell.ammo",
     "RifleReload.AudioClip",
     "FX_Shell_Ejection_Small_02.Particles",
     {0, 0, 1},
     {2, 2, 2},
     kSimpleLitShader,
     std::nullopt,
     ""},
    {"SniperConfig",
     "Sniper.weapon",
     12,
     0.6f,
     "Sniper",
     10,
     1.1f,
     2,
     1,
     0,
     0,
     0,
     {0, 0, 0.3f},
     "etfx_shoot_pistol04.AudioClip",
     "Sniper.projectile",
     "BulletMuzzleFire.Particles",
     "RifleShell.ammo",
     "",
     "",
     {0, 0, 1},
     {2, 2, 2},
     "",
     std::nullopt,
     ""},
    {"RPGConfig",
     "RPG.weapon",
     15,
     0.6f,
     "RPG",
     1,
     1,
     2,
     1,
     0,
     0,
     0,
     {0, 0, 0.3f},
     "etfx_shoot_rocket.AudioClip",
     "RocketMissileFire.projectile",
     "BulletMuzzleFire.Particles",
     "RPGAmmo.ammo",
     "",
     "",
     {0, 0, 1},
     {1, 1, 1},
     "",
     std::nullopt,
     ""},
    {"GrenadeLauncherConfig",
     "GrenadeLauncher.weapon",
     12,
     0.6f,
     "Grenade Launcher",
     1,
     1.2f,
     2,
     1,
     0,
     0,
     0,
     {0, 0, 0.3f},
     "etfx_shoot_rocket.AudioClip",
     "Grenade.projectile",
     "BulletMuzzleFire.Particles",
     "GrenadeShell.ammo",
     "",
     "",
     {0, 0, 1},
     {2, 2, 2},
     "",
     std::nullopt,
     ""},
    {"ShotgunConfig",
     "Shotgun.weapon",
     8,
     0.6f,
     "Shotgun",
     4,
     1.5f,
     2,
     4,
     5,
     1,
     5,
     {0, 0, -0.3f},
     "gun_shotgun_shot_04.AudioClip",
     "BulletSmallFire.projectile",
     "BlazingRedMuzzleFlare.Particles",
     "ShotgunShell.ammo",
     "gun_shotgun_load_bullet_06.AudioClip",
     "FX_Shell_Ejection_Small_Shotgun.Particles",
     {0.2f, 0, 1},
     {2, 2, 2},
     "",
     6000.0f,
     ""},
    {"EnergyConfig",
     "Energy.weapon",
     12,
     0.6f,
     "Energy",
     1,
     1,
     2,
     1,
     0,
     0,
     0,
     {0, 0, 0.3f},
     "etfx_shoot_laser.AudioClip",
     "EnergyTrail.projectile",
     "BulletMuzzleFire.Particles",
     "RifleShell.ammo",
     "",
     "",
     {0, 0, 1},
     {2, 2, 2},
     "",
     std::nullopt,
     ""},
    {"EnergyWeaponTwoConfig",
     "EnergyTwo.weapon",
     12,
     0.6f,
     "EnergyTwo",
     6,
     0.75f,
     2,
     1,
     0,
     0,
     0,
     {0, 0, 0.3f},
     "etfx_shoot_lightning2.AudioClip",
     "EnergyTwo.projectile",
     "BulletMuzzleFire.Particles",
     "RifleShell.ammo",
     "",
     "",
     {0, 0, 1},
     {2, 2, 2},
     "",
     std::nullopt,
     ""},
}};

std::string BeforeFirstDot(const std::string& key) {
    return key.substr(0, key.find('.'));
}

ConfigurationPtr MakeFirearm(const Firearm& row) {
    auto c = DefaultWeapon(row.key);
    core::WeaponSettings weapon;
    weapon.WeaponName = row.weaponName;
    weapon.FireSound = row.fireSound;
    weapon.ParticlesFireName = row.projectile;
    weapon.ParitclesMuzzleName = row.muzzle;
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
    if (row.price) {
        core::PurchasableSettings store;
        store.Currency = core::Currency::Money;
        store.Price = *row.price;
        store.Name = *row.storeName != '\0' ? std::string(row.storeName) : BeforeFirstDot(row.key);
        store.PurchasableItemPrefabName = row.key;
        c->Add(Config::PurchasableSettings, store);
    }
    return c;
}

struct Projectile {
    const char* className;
    const char* key;
    const char* name;  // "" no display name
    float speed;
    float damage;
    float lifeTime;
    std::int32_t instances;
    const char* impactParticles;
    float radius;
    float mass;
    float drag;
    bool gravity;
};

const std::array<Projectile, 7> kProjectiles = {{
    {"DefaultProjectileSettings", "Default.projectile", "Pistol Round", 5, 10, 1.2f, 1, "", 0.1f, 1, 0,
     false},
    {"SniperProjectileSettings", "Sniper.projectile", "", 60, 60, 2, 1, "", 0.1f, 1, 0, false},
    {"RPGProjectileSettings", "RocketMissileFire.projectile", "", 35, 60, 1.2f, 1, "", 0.15f, 1, 0, false},
    {"GrenadeLauncherProjectileSettings", "Grenade.projectile", "", 2500, 70, 1.2f, 1, "", 0.1f, 3, 0.25f,
     true},
    {"EnergyProjectileSettings", "EnergyTrail.projectile", "", 50, 60, 1.2f, 1, "", 0.15f, 1, 0, false},
    {"ProtonProjectileSettings", "ProtonMissile.projectile", "Proton Round", 3, 100, 1.2f, 1,
     "ProtonExplosion.Particles", 0.1f, 1, 0, false},
    {"ShotgunProjectileSettings", "Shotgun.projectile", "", 60, 3, 0.8f, 5, "", 0.1f, 1, 0, false},
}};

ConfigurationPtr MakeProjectile(const Projectile& row) {
    // The shotgun's projectile is built on the firearm base and so also answers its values.
    const std::string key = row.key;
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
    if (*row.name != '\0')
        c->Add(Config::Name, row.name);
    c->Add(Config::ProjectileSettings, projectile)
        .Add(Config::CapsuleColliderSettings, capsule)
        .Add(Config::RidgidBodySettings, Body(row.mass, row.drag, 0.5f, row.gravity, false, 0));
    return c;
}

struct Shell {
    const char* className;
    const char* key;
    const char* name;
    const char* projectile;
    const char* weapon;
    vec3 shotPosition;
    float shotScale;
    vec3 shotRotation;
};

// "RPGAmmo.ammo" has no name and no AmmoSettings: only its thumbnail.
const std::array<Shell, 5> kShells = {{
    {"PistolShellAmmoConfig",
     "PistolShell.ammo",
     "Pistol Round",
     "GreenSmallFire.projectile",
     "Pistol.weapon",
     {0.2f, -0.2f, 1},
     35,
     {45, 260, 0}},
    {"RifleShellAmmoConfig",
     "RifleShell.ammo",
     "Rifle Round",
     "BlueSmallFire.projectile",
     "Rifle.weapon",
     {0, -0.2f, 1},
     25,
     {-45, 260, 0}},
    {"ShotgunShellAmmoConfig",
     "ShotgunShell.ammo",
     "Shotgun Shell",
     "BulletSmallFire.projectile",
     "Shotgun.weapon",
     {0.3f, -0.2f, 1},
     20,
     {45, 260, 0}},
    {"ProtonShellAmmoConfig",
     "ProtonShell.ammo",
     "Proton Round",
     "ProtonMissile.projectile",
     "ProtonCannon.weapon",
     {0, 0, 1},
     2,
     {-45, 260, 0}},
    {"RPGShellAmmoConfig", "RPGAmmo.ammo", "", "", "", {0, -0.2f, 1}, 3, {-45, 260, 0}},
}};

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
    c->Add(Config::SnapShotSettings, Snapshot({0.5f, 0.5f}, {0.5f, 0.5f}, 600, row.shotPosition,
                                              vec3(row.shotScale), row.shotRotation));
    return c;
}

}  // namespace

void AddFirearms(CatalogueTable& table) {
    AddRows(table, kFirearms, MakeFirearm);
    AddRows(table, kProjectiles, MakeProjectile);
    AddRows(table, kShells, MakeShell);
}

}  // namespace tarnwell::catalogue
