// The firearms, their projectiles and shells, value by value as the content tables give them.

#include "TablePins.h"

#include "core/settings/AmmoSettings.h"
#include "core/settings/CapsuleColliderSettings.h"
#include "core/settings/InventoryItemSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/PurchasableSettings.h"
#include "core/settings/WeaponSettings.h"

#include <optional>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;

// A member without a default becomes zero or a null pointer when a row leaves it out, so the
// range, the weapon name, the fire sound and the like have to be given in each row. Designated
// initialisers must keep to this order.
struct FirearmRow {
    const char* key;
    float range;
    float spawnVisualTimer;
    const char* weaponName;
    float damage;
    float fireRate;
    float accuracy;
    float choke;
    // Zero stands for the rows without a magazine, which also keep reloadTime, reloadSound and
    // shellEjection at their defaults: Sniper, RPG, GrenadeLauncher, Energy and EnergyTwo.
    std::int32_t magazine = 0;
    float reloadTime = 0;
    // Only Shotgun.weapon sets this, to 5; the other rows expect the stored value to be 0 and not
    // 1.
    std::int32_t projectileInstances = 0;
    // The pistol, with z at 0.2, and the shotgun, with z at -0.3, depart from this default.
    glm::vec3 firePosition{0, 0, 0.3f};
    const char* fireSound;
    // The name need not have a configuration of its own: GreenSmallFire.projectile, named by the
    // pistol, is served by Default.projectile, whose row gives speed 5 and damage 10.
    const char* projectile;
    const char* muzzle;
    // For the four firearms with a price, the shell named here points back to the weapon:
    // Pistol.weapon names PistolShell.ammo, and that shell's row names Pistol.weapon. Renaming
    // either key touches both tables.
    const char* ammo;
    const char* reloadSound = "";
    const char* shellEjection = "";
    glm::vec3 shotPosition{0, 0, 1};
    glm::vec3 shotScale{2, 2, 2};
    const char* shotShader = "";
    // Unset means that no store entry is expected: PurchasableSettings stays out of the expected
    // keys and storeName goes unread. The optional keeps that case apart from a price of 0.
    std::optional<float> price{};
    const char* storeName = "";
};

// Rifle.weapon and SlowRifle.weapon share the weapon name "Rifle", the sounds, the projectile and
// the ammo. They differ in fireRate (0.15 against 1), accuracy (5 against 2), choke (1 against 5)
// and the price that only the first has, so identify a row by its key and not by weaponName.
const FirearmRow kFirearms[] = {
    {.key = "Pistol.weapon",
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
     .price = 1200,
     .storeName = "Pistol"},
    {.key = "Rifle.weapon",
     .range = 12,
     .spawnVisualTimer = 0.6f,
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
     .shotShader = kLit,
     .price = 8000,
     .storeName = "Rifle"},
    {.key = "SlowRifle.weapon",
     .range = 12,
     .spawnVisualTimer = 0.6f,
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
     .shotShader = kLit},
    {.key = "Shotgun.weapon",
     .range = 8,
     .spawnVisualTimer = 0.6f,
     .weaponName = "Shotgun",
     .damage = 4,
     .fireRate = 1.5f,
     .accuracy = 2,
     .choke = 4,
     .magazine = 5,
     .reloadTime = 1,
     .projectileInstances = 5,
     .firePosition = {0, 0, -0.3f},
     .fireSound = "gun_shotgun_shot_04.AudioClip",
     .projectile = "BulletSmallFire.projectile",
     .muzzle = "BlazingRedMuzzleFlare.Particles",
     .ammo = "ShotgunShell.ammo",
     .reloadSound = "gun_shotgun_load_bullet_06.AudioClip",
     .shellEjection = "FX_Shell_Ejection_Small_Shotgun.Particles",
     .shotPosition = {0.2f, 0, 1},
     .price = 6000,
     .storeName = "Shotgun"},
    {.key = "Sniper.weapon",
     .range = 12,
     .spawnVisualTimer = 0.6f,
     .weaponName = "Sniper",
     .damage = 10,
     .fireRate = 1.1f,
     .accuracy = 2,
     .choke = 1,
     .fireSound = "etfx_shoot_pistol04.AudioClip",
     .projectile = "Sniper.projectile",
     .muzzle = "BulletMuzzleFire.Particles",
     .ammo = "RifleShell.ammo"},
    {.key = "RPG.weapon",
     .range = 15,
     .spawnVisualTimer = 0.6f,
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
    {.key = "GrenadeLauncher.weapon",
     .range = 12,
     .spawnVisualTimer = 0.6f,
     .weaponName = "Grenade Launcher",
     .damage = 1,
     .fireRate = 1.2f,
     .accuracy = 2,
     .choke = 1,
     .fireSound = "etfx_shoot_rocket.AudioClip",
     .projectile = "Grenade.projectile",
     .muzzle = "BulletMuzzleFire.Particles",
     .ammo = "GrenadeShell.ammo"},
    {.key = "Energy.weapon",
     .range = 12,
     .spawnVisualTimer = 0.6f,
     .weaponName = "Energy",
     .damage = 1,
     .fireRate = 1,
     .accuracy = 2,
     .choke = 1,
     .fireSound = "etfx_shoot_laser.AudioClip",
     .projectile = "EnergyTrail.projectile",
     .muzzle = "BulletMuzzleFire.Particles",
     .ammo = "RifleShell.ammo"},
    {.key = "EnergyTwo.weapon",
     .range = 12,
     .spawnVisualTimer = 0.6f,
     .weaponName = "EnergyTwo",
     .damage = 6,
     .fireRate = 0.75f,
     .accuracy = 2,
     .choke = 1,
     .fireSound = "etfx_shoot_lightning2.AudioClip",
     .projectile = "EnergyTwo.projectile",
     .muzzle = "BulletMuzzleFire.Particles",
     .ammo = "RifleShell.ammo"},
    {.key = "ProtonCannon.weapon",
     .range = 12,
     .spawnVisualTimer = 0.6f,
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
     .shotShader = kLit,
     .price = 25000,
     .storeName = "Proton Cannon"},
};

// What the firearm base adds; the firearms keep Value, Audio, the body and the preview.
void ExpectFirearmBase(const CatalogueScope& catalogue, const char* key) {
    // These values do not vary between the firearms, so they are fixed here and FirearmRow has no
    // members for them; a firearm with another mass or preview would need a new member.
    EXPECT_EQ(Read<std::int32_t>(catalogue, key, Config::Value), 1);
    EXPECT_EQ(Read<std::int32_t>(catalogue, key, Config::Audio), 0);
    {
        // The block around this trace ends it before the preview is read, so a wrong preview is
        // not reported as a fault of the body.
        SCOPED_TRACE("RidgidBodySettings");
        ExpectBody(Read<core::RigidBodySettings>(catalogue, key, Config::RidgidBodySettings),
                   {.mass = 3, .angularDrag = 0.5f, .gravity = true, .constraints = kAllRotationsFrozen});
    }
    const auto& preview = Read<core::InventoryItemSettings>(catalogue, key, Config::InventoryItemSettings);
    EXPECT_EQ(preview.PreviewPrefabName, "LaserPointerSolid.visual");
    EXPECT_EQ(preview.PreviewPosition, glm::vec3(0));
    EXPECT_EQ(preview.PreviewRotation, glm::vec3(0));
}

TEST(FirearmsTableTest, EveryFirearmHoldsItsRow) {
    CatalogueScope catalogue;
    for (const FirearmRow& row : kFirearms) {
        SCOPED_TRACE(row.key);
        // These twelve keys are expected for each firearm; PurchasableSettings is the only one
        // that depends on the row.
        std::set<Config> keys = {Config::Range,
                                 Config::Value,
                                 Config::Audio,
                                 Config::SpawnVisualTimer,
                                 Config::RidgidBodySettings,
                                 Config::InventoryItemSettings,
                                 Config::WieldAudioClipName,
                                 Config::ScaleModifier,
                                 Config::AudioName,
                                 Config::ColliderSettings,
                                 Config::WeaponSettings,
                                 Config::SnapShotSettings};
        if (row.price)
            keys.insert(Config::PurchasableSettings);
        ExpectKeys(catalogue, row.key, keys);
        ExpectFirearmBase(catalogue, row.key);
        // EXPECT_EQ compares floats exactly, with no tolerance. That holds for values such as
        // 0.15f as long as the catalogue stores the same float, and fails for a value reached by
        // arithmetic that rounds differently.
        EXPECT_EQ(Read<float>(catalogue, row.key, Config::Range), row.range);
        EXPECT_EQ(Read<float>(catalogue, row.key, Config::SpawnVisualTimer), row.spawnVisualTimer);
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::WieldAudioClipName), "collectxp.AudioClip");
        EXPECT_EQ(Read<float>(catalogue, row.key, Config::ScaleModifier), 1.5f);
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::AudioName), "collectammo.AudioClip");
        {
            SCOPED_TRACE("ColliderSettings");
            ExpectCollider(Read<core::ColliderSettings>(catalogue, row.key, Config::ColliderSettings),
                           {.center = {0, 0.06250001f, 0}, .size = {0.5386889f, 0.125f, 0.2016146f}});
        }

        // Besides the row's own values, the checks below pin the fields that are the same for all
        // ten firearms, such as the empty melee sound and the WieldTimer of 0.6, so a change to
        // one of those shows up for each firearm it reaches.
        const auto& weaponSettings = Read<core::WeaponSettings>(catalogue, row.key, Config::WeaponSettings);
        EXPECT_EQ(weaponSettings.WeaponName, row.weaponName);
        EXPECT_EQ(weaponSettings.AnimationFire, "");
        EXPECT_EQ(weaponSettings.FireSound, row.fireSound);
        EXPECT_EQ(weaponSettings.MeleeSound, "");
        EXPECT_EQ(weaponSettings.ParticlesFireName, row.projectile);
        EXPECT_EQ(weaponSettings.ParitclesMuzzleName, row.muzzle);
        EXPECT_EQ(weaponSettings.BulletSpawnDistance, 0.2f);
        // The weapon's damage is pinned apart from that of its projectile: Sniper.weapon has 10
        // here, while Sniper.projectile has 60 in its own table.
        EXPECT_EQ(weaponSettings.DamageValue, row.damage);
        EXPECT_EQ(weaponSettings.FireRateSeconds, row.fireRate);
        // Exactly one fire position is expected, also for the shotgun with its five projectile
        // instances. A second element would need a vector built outside the macro, since the
        // preprocessor splits arguments at commas inside braces.
        EXPECT_EQ(weaponSettings.FirePositions, std::vector<glm::vec3>{row.firePosition});
        EXPECT_EQ(weaponSettings.WieldTimer, 0.6f);
        EXPECT_EQ(weaponSettings.UnWieldTimer, 0);
        EXPECT_EQ(weaponSettings.Accuracy, row.accuracy);
        EXPECT_EQ(weaponSettings.Choke, row.choke);
        EXPECT_EQ(weaponSettings.StrikeSound, "");
        EXPECT_TRUE(weaponSettings.HitNormalisedTime.empty());
        EXPECT_EQ(weaponSettings.HitNormalisedTimeTollerance, 0);
        EXPECT_FALSE(weaponSettings.IKIsDissabled);
        EXPECT_EQ(weaponSettings.AmmoPrefab, row.ammo);
        EXPECT_EQ(weaponSettings.BigGestureEffect, "");
        EXPECT_EQ(weaponSettings.BigGestureSound, "");
        EXPECT_EQ(weaponSettings.MeleeEffect, "");
        EXPECT_FALSE(weaponSettings.SyncFireRateWithAnimation);
        EXPECT_EQ(weaponSettings.BigGestureEffectScale, 1);
        EXPECT_EQ(weaponSettings.MagazineSize, row.magazine);
        EXPECT_FALSE(weaponSettings.IsMelee);
        EXPECT_EQ(weaponSettings.ReloadTimeSeconds, row.reloadTime);
        EXPECT_EQ(weaponSettings.ReloadSound, row.reloadSound);
        EXPECT_EQ(weaponSettings.FireInterruptionOffset, 0);
        EXPECT_EQ(weaponSettings.ProjectileInstances, row.projectileInstances);
        EXPECT_EQ(weaponSettings.ParticlesShellEjectionName, row.shellEjection);
        // Zero is expected even where a shell ejection effect is named, as for the pistol.
        EXPECT_EQ(weaponSettings.ParticlesShellEjectionScale, 0);
        EXPECT_EQ(weaponSettings.Recoil, 0);

        {
            SCOPED_TRACE("SnapShotSettings");
            // Size, pivot and rotation are the same for all firearms; position, scale and shader
            // come from the row. RPG.weapon, for one, expects a scale of 1 where the default is 2.
            ExpectShot(Read<core::SnapShotSettings>(catalogue, row.key, Config::SnapShotSettings),
                       {.size = {0.5f, 0.5f},
                        .pivot = {0.5f, 0.5f},
                        .position = row.shotPosition,
                        .scale = row.shotScale,
                        .rotation = kItemTurn,
                        .shader = row.shotShader});
        }
        if (row.price) {
            const auto& store =
                Read<core::PurchasableSettings>(catalogue, row.key, Config::PurchasableSettings);
            EXPECT_EQ(store.Currency, core::Currency::Money);
            // Reading through the optional is allowed only inside this branch, where the price is
            // known to be set.
            EXPECT_EQ(store.Price, *row.price);
            EXPECT_EQ(store.Name, row.storeName);
            // The store entry points back to the firearm that holds it, so the expected name is
            // the row's key.
            EXPECT_EQ(store.PurchasableItemPrefabName, row.key);
            EXPECT_FALSE(store.Consumable);
            EXPECT_EQ(store.Quantity, 0);
            EXPECT_EQ(store.Id, "");
        }
    }
}

struct ProjectileRow {
    const char* key;
    const char* name = nullptr;  // no display name
    float speed;
    float damage;
    float lifeTime;
    // Unlike projectileInstances in FirearmRow, a single projectile is stored as 1 here;
    // Shotgun.projectile expects 5.
    std::int32_t instances = 1;
    const char* impactParticles = "";
    float radius = 0.1f;
    // A row that sets body replaces this pin as a whole. Grenade.projectile therefore repeats the
    // angularDrag of 0.5: left out, it would take BodyPin's own default and not the value given
    // here.
    BodyPin body{.mass = 1, .angularDrag = 0.5f};
};

const ProjectileRow kProjectiles[] = {
    {.key = "Default.projectile", .name = "Pistol Round", .speed = 5, .damage = 10, .lifeTime = 1.2f},
    {.key = "Sniper.projectile", .speed = 60, .damage = 60, .lifeTime = 2},
    {.key = "RocketMissileFire.projectile", .speed = 35, .damage = 60, .lifeTime = 1.2f, .radius = 0.15f},
    {.key = "Grenade.projectile",
     .speed = 2500,
     .damage = 70,
     .lifeTime = 1.2f,
     .body = {.mass = 3, .drag = 0.25f, .angularDrag = 0.5f, .gravity = true}},
    {.key = "EnergyTrail.projectile", .speed = 50, .damage = 60, .lifeTime = 1.2f, .radius = 0.15f},
    {.key = "ProtonMissile.projectile",
     .name = "Proton Round",
     .speed = 3,
     .damage = 100,
     .lifeTime = 1.2f,
     .impactParticles = "ProtonExplosion.Particles"},
    {.key = "Shotgun.projectile", .speed = 60, .damage = 3, .lifeTime = 0.8f, .instances = 5},
};

TEST(FirearmsTableTest, EveryProjectileHoldsItsRow) {
    CatalogueScope catalogue;
    for (const ProjectileRow& row : kProjectiles) {
        SCOPED_TRACE(row.key);
        // A std::string makes the comparison below look at the text; == between two const char
        // pointers would compare addresses.
        const std::string key = row.key;
        std::set<Config> keys = {Config::ProjectileSettings, Config::CapsuleColliderSettings,
                                 Config::RidgidBodySettings};
        if (row.name != nullptr) {
            keys.insert(Config::Name);
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::Name), row.name);
        }
        // The shotgun's projectile stands on the firearm base and also answers its values.
        if (key == "Shotgun.projectile") {
            // Five more keys make eight, as this row has no name. RidgidBodySettings is already in
            // the set, and the body expected for it is the projectile's with mass 1, not the one
            // with mass 3 that ExpectFirearmBase checks.
            keys.insert({Config::Range, Config::Value, Config::Audio, Config::SpawnVisualTimer,
                         Config::InventoryItemSettings});
            EXPECT_EQ(Read<float>(catalogue, row.key, Config::Range), 10);
            EXPECT_EQ(Read<std::int32_t>(catalogue, row.key, Config::Value), 1);
            EXPECT_EQ(Read<std::int32_t>(catalogue, row.key, Config::Audio), 0);
            EXPECT_EQ(Read<float>(catalogue, row.key, Config::SpawnVisualTimer), 0.4f);
            EXPECT_EQ(Read<core::InventoryItemSettings>(catalogue, row.key, Config::InventoryItemSettings)
                          .PreviewPrefabName,
                      "LaserPointerSolid.visual");
        }
        // Has to follow both branches above, since each may still add keys.
        ExpectKeys(catalogue, row.key, keys);

        const auto& p = Read<core::ProjectileSettings>(catalogue, row.key, Config::ProjectileSettings);
        EXPECT_EQ(p.Speed, row.speed);
        EXPECT_EQ(p.Damage, row.damage);
        EXPECT_EQ(p.LifeTime, row.lifeTime);
        EXPECT_EQ(p.SpawnPosition, glm::vec3(0));
        EXPECT_EQ(p.SpawnRotation, glm::vec3(0));
        EXPECT_EQ(p.Instances, row.instances);
        EXPECT_EQ(p.StrikeSound, "");
        EXPECT_EQ(p.ImpactParticles, row.impactParticles);

        const auto& capsule =
            Read<core::CapsuleColliderSettings>(catalogue, row.key, Config::CapsuleColliderSettings);
        EXPECT_EQ(capsule.Center, glm::vec3(0));
        EXPECT_EQ(capsule.Radius, row.radius);
        EXPECT_EQ(capsule.Height, 0.5f);
        EXPECT_EQ(capsule.Direction, 2);
        EXPECT_FALSE(capsule.IsTrigger);
        // Stays open until the end of the loop body; it needs no block of its own because the body
        // is the last check of the row.
        SCOPED_TRACE("RidgidBodySettings");
        ExpectBody(Read<core::RigidBodySettings>(catalogue, row.key, Config::RidgidBodySettings), row.body);
    }
}

TEST(FirearmsTableTest, ProjectilesWithoutTheirOwnConfigurationAreServedByTheDefault) {
    CatalogueScope catalogue;
    // These are names the firearm rows use as projectiles and that have no row in kProjectiles.
    // Giving one of them its own configuration means moving it from this list into that table.
    for (const char* key : {"GreenSmallFire.projectile", "BlueSmallFire.projectile",
                            "BulletSmallFire.projectile", "EnergyTwo.projectile"}) {
        const auto* found = catalogue.provider->GetConfigFor(key);
        // Ends the test before a null pointer is used on the next line; the streamed key names the
        // lookup that failed.
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(found->PrefabName(), "Default.projectile") << key;
    }
}

// A row without a name expects the SnapShotSettings key alone, and its projectile and weapon go
// unread. RPGAmmo.ammo is the one such row.
struct ShellRow {
    const char* key;
    const char* name = nullptr;  // neither a name nor ammunition settings
    // Agrees with the projectile in the weapon's own row: PistolShell.ammo and Pistol.weapon both
    // name GreenSmallFire.projectile. No test compares the two tables, so change them together.
    const char* projectile = "";
    const char* weapon = "";
    glm::vec3 shotPosition;
    // One number serves all three axes: 20 is expected as the scale (20, 20, 20).
    float shotScale;
    glm::vec3 shotRotation;
};

// The shells name their weapon by the weapon's own key (".weapon"), so that a weapon takes the
// shells it fires; the weapons match compatible names exactly.
const ShellRow kShells[] = {
    {.key = "PistolShell.ammo",
     .name = "Pistol Round",
     .projectile = "GreenSmallFire.projectile",
     .weapon = "Pistol.weapon",
     .shotPosition = {0, 0, 1},
     .shotScale = 20,
     .shotRotation = {45, 260, 0}},
    {.key = "RifleShell.ammo",
     .name = "Rifle Round",
     .projectile = "BlueSmallFire.projectile",
     .weapon = "Rifle.weapon",
     .shotPosition = {0, 0, 1},
     .shotScale = 13,
     .shotRotation = {-45, 260, 0}},
    {.key = "ShotgunShell.ammo",
     .name = "Shotgun Shell",
     .projectile = "BulletSmallFire.projectile",
     .weapon = "Shotgun.weapon",
     .shotPosition = {0, 0, 1},
     .shotScale = 12,
     .shotRotation = {45, 260, 0}},
    {.key = "ProtonShell.ammo",
     .name = "Proton Round",
     .projectile = "ProtonMissile.projectile",
     .weapon = "ProtonCannon.weapon",
     .shotPosition = {0, 0, 1},
     .shotScale = 12,
     .shotRotation = {-45, 260, 0}},
    {.key = "RPGAmmo.ammo", .shotPosition = {0, 0, 1}, .shotScale = 5, .shotRotation = {-45, 260, 0}},
};

TEST(FirearmsTableTest, EveryShellHoldsItsRow) {
    CatalogueScope catalogue;
    for (const ShellRow& row : kShells) {
        SCOPED_TRACE(row.key);
        if (row.name == nullptr) {
            ExpectKeys(catalogue, row.key, {Config::SnapShotSettings});
        } else {
            ExpectKeys(catalogue, row.key, {Config::SnapShotSettings, Config::Name, Config::AmmoSettings});
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::Name), row.name);
            const auto& ammo = Read<core::AmmoSettings>(catalogue, row.key, Config::AmmoSettings);
            EXPECT_EQ(ammo.ProjectilePrefab, row.projectile);
            EXPECT_EQ(ammo.OrdnanceCount, 1);
            // The list is compared as a whole, so a second compatible weapon in the catalogue
            // fails here even if the first is still right.
            EXPECT_EQ(ammo.CompatibleWeapons, std::vector<std::string>{row.weapon});
            // A shell names itself as its ammo prefab, so the expected text is the row's key.
            EXPECT_EQ(ammo.AmmoPrefab, row.key);
        }
        SCOPED_TRACE("SnapShotSettings");
        ExpectShot(Read<core::SnapShotSettings>(catalogue, row.key, Config::SnapShotSettings),
                   {.size = {0.5f, 0.5f},
                    .pivot = {0.5f, 0.5f},
                    .position = row.shotPosition,
                    .scale = glm::vec3(row.shotScale),
                    .rotation = row.shotRotation});
    }
    // GrenadeLauncher.weapon names this ammo, yet the lookup answers null: the name is not served
    // by a default as GreenSmallFire.projectile is. Code that follows a weapon's AmmoPrefab to a
    // configuration has to allow for null.
    EXPECT_EQ(catalogue.provider->GetConfigFor("GrenadeShell.ammo"), nullptr);
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
