// The breakable crates with their loot, the collectable resources and health packs, the
// power-ups and the two instant collectables.

#include "catalogue/CatalogueTable.h"
#include "catalogue/CommonResource.h"
#include "catalogue/Values.h"

#include "core/settings/CollectableSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/NavMeshObstacleSettings.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>
#include <vector>

namespace tarnwell::catalogue {

// The base under the crates, resources and power-ups. Callers add their own values afterwards, and
// a later value under the same key takes the place of this one: a crate, for instance, brings its
// own body. It stands outside the unnamed namespace because its header offers it to other files. A
// change here reaches every configuration built on it that does not replace the value.
ConfigurationPtr CommonResource(std::string key) {
    auto c = MakeConfiguration(std::move(key));
    c->Add(Config::Range, 0.0f)
        .Add(Config::Value, std::int32_t{1})
        .Add(Config::Audio, std::int32_t{0})
        .Add(Config::RidgidBodySettings, Body(3, 0, 0.5f, true, false, kFreezeRotationXZ))
        .Add(Config::SpawnVisualTimer, 0.4f);
    return c;
}

namespace {

// A cube: the one edge length is used on all three axes. Crates call it with 0.5 for their base
// and with 1 for their own obstacle.
core::NavMeshObstacleSettings Obstacle(float edge) {
    core::NavMeshObstacleSettings obstacle;
    obstacle.Size = vec3(edge);
    obstacle.Curve = true;
    return obstacle;
}

// A crate's own values: its loot and the damage record that replaces the crate base's whole.
struct Crate {
    const char* className = "";
    const char* key = "";
    const char* loot = "";    // "": an empty loot list
    bool ownObstacle = true;  // false: the base's obstacle of edge 0.5
    // Each row sets its health. The default of 0 would replace the base's 30 as well, so a row
    // that forgot it would get a crate with no health.
    float health = 0;
    const char* takeDamageAudio = "";
    const char* hitParticle = "PS_BulletHit_Wood.Particles";
    const char* destroyedAudio = "";
};

// Texts that several rows share. kWoodLight02 is also the base sound in MakeCrate, so changing it
// affects more than the rows naming it.
constexpr const char* kWoodLight01 = "bullet_impact_wood_light_01.AudioClip";
constexpr const char* kWoodLight02 = "bullet_impact_wood_light_02.AudioClip";
constexpr const char* kWood09 = "SFX_Bullet_Impact_Wood_09.AudioClip";
constexpr const char* kConcreteHit = "PS_BulletHit_Concrete.Particles";
constexpr const char* kRockSmash = "rock_smashable_hit_impact_01.AudioClip";

// The ammunition crates drop the boxes under their configured keys ("PistolAmmoBox.ammo", not a
// spelling no configuration answers to), so that they drop something.
const std::array<Crate, 15> kCrates = {{
    {.className = "WoodenCrateConfig",
     .key = "WoodenCrate.gameObject",
     .loot = "Timber.resource",
     .health = 40,
     .takeDamageAudio = kWoodLight01,
     .destroyedAudio = kWood09},
    {.className = "AmmoCrateConfig",
     .key = "AmmoCrate.gameObject",
     .loot = "PistolAmmoBox.ammo",
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .destroyedAudio = kWood09},
    {.className = "AmmoCrateEnergyConfig",
     .key = "AmmoCrateEnergy.gameObject",
     .loot = "Energy_Ammo_Box.ammo",
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .destroyedAudio = kWood09},
    {.className = "AmmoCrateGrenadeLauncherConfig",
     .key = "AmmoCrateGrenadeLauncher.gameObject",
     .loot = "GrenadeLauncher_Ammo_Box.ammo",
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .destroyedAudio = kWood09},
    {.className = "AmmoCrateRPGConfig",
     .key = "AmmoCrateRPG.gameObject",
     .loot = "RPGAmmoBox.ammo",
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .destroyedAudio = kWood09},
    {.className = "AmmoCrateShotgunConfig",
     .key = "AmmoCrateShotgun.gameObject",
     .loot = "ShotgunAmmoBox.ammo",
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .destroyedAudio = kWood09},
    {.className = "AmmoCrateSniperConfig",
     .key = "AmmoCrateSniper.gameObject",
     .loot = "Sniper_Ammo_Box.ammo",
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .destroyedAudio = kWood09},
    {.className = "BarricadeConfig",
     .key = "Barricade.gameObject",
     .loot = "Timber.resource",
     .health = 40,
     .takeDamageAudio = "bullet_impact_concrete_brick_01_AudioClip",
     .hitParticle = kConcreteHit,
     .destroyedAudio = kRockSmash},
    {.className = "CinderblockWallConfig",
     .key = "CinderblockWall.gameObject",
     .loot = "PowerupShield.powerup",
     .health = 40,
     .takeDamageAudio = "SFX_Bullet_Impact_Concrete_01.AudioClip",
     .hitParticle = kConcreteHit,
     .destroyedAudio = kRockSmash},
    {.className = "MetalCrateConfig",
     .key = "MetalCrate.gameObject",
     .loot = "ShieldPowerup.Collectable",
     .ownObstacle = false,
     .health = 100,
     .takeDamageAudio = "bullet_impact_metal_heavy_06.AudioClip",
     .hitParticle = "PS_BulletHit_Metal_Solid.Particles",
     .destroyedAudio = "metal_sheet_impacts_08.AudioClip"},
    {.className = "NitrogenCrateConfig",
     .key = "NitrogenCrate.gameObject",
     .loot = "Nitrogen.resource",
     .health = 40,
     .takeDamageAudio = "bullet_impact_wood_heavy_07.AudioClip",
     .destroyedAudio = "SFX_Bullet_Impact_Wood_08.AudioClip"},
    {.className = "PalletStackConfig",
     .key = "PalletStack.gameObject",
     .loot = "PowerupHealth.powerup",
     .health = 40,
     .takeDamageAudio = kWoodLight01,
     .destroyedAudio = kWood09},
    {.className = "TutorialCrateConfig",
     .key = "TutorialCrate.gameObject",
     .loot = "HealthPowerup.Collectable",
     .ownObstacle = false,
     .health = 30,
     .takeDamageAudio = kWoodLight02,
     .destroyedAudio = kWood09},
    {.className = "HealthCrateConfig",
     .key = "HealthCrate.gameObject",
     .loot = "HealthPowerup.Collectable",
     .ownObstacle = false,
     .health = 30,
     .takeDamageAudio = kWoodLight02,
     .destroyedAudio = kWood09},
    {.className = "WoodenChestConfig",
     .key = "WoodenChest.gameObject",
     .health = 30,
     .takeDamageAudio = "bullet_impact_wood_light_0.AudioClip6",
     .destroyedAudio = "SFX_Bullet_Impact_Wood_07.AudioClip"},
}};

// Builds a crate in three layers: the common resource, the values shared by crates, then the row's
// own. The metal crate shows all of them: its body's mass goes from 3 to 1 in the second layer,
// its health from 30 to 100 in the third, and its obstacle stays at 0.5 because the row declines a
// larger one.
ConfigurationPtr MakeCrate(const Crate& row) {
    auto c = CommonResource(row.key);
    core::DamagableSettings base;
    base.TakeDamageAudio = kWoodLight02;
    base.DamagableHealth = 30;
    base.HitParticle = "PS_BulletHit_Wood.Particles";
    c->Add(Config::ColliderSettings, Box(vec3(0), vec3(1)))
        .Add(Config::RidgidBodySettings, Body(1, 0, 0.05f, true, true, 0))
        .Add(Config::NavMeshObstascleSettings, Obstacle(0.5f))
        .Add(Config::DamagableSettings, base);

    // The list is added even when the row has no loot, so the key is present on every crate. The
    // wooden chest gets an empty list and not a list holding one empty name.
    std::vector<std::string> loot;
    if (*row.loot != '\0')
        loot.emplace_back(row.loot);
    c->Add(Config::LootList, std::move(loot));
    // Twelve of the fifteen crates take the obstacle of edge 1. The metal, tutorial and health
    // crates keep the base's 0.5.
    if (row.ownObstacle)
        c->Add(Config::NavMeshObstascleSettings, Obstacle(1));
    // A fresh record, not a changed copy of the base's. Nothing carries over from the base, so a
    // sound the row leaves empty stays empty and does not fall back to the base's.
    core::DamagableSettings own;
    own.TakeDamageAudio = row.takeDamageAudio;
    own.DamagableHealth = row.health;
    own.HitParticle = row.hitParticle;
    own.DestroyedAudio = row.destroyedAudio;
    c->Add(Config::DamagableSettings, own);
    return c;
}

// The defaults describe an ordinary pickup, and a row writes only what differs. The collider size
// has no useful default, so each row must give one.
struct Resource {
    const char* className = "";
    const char* key = "";
    // Used by every resource except nitrogen, which sets 1.
    float scaleModifier = 1.5f;
    const char* audioName = "collectammo.AudioClip";
    vec3 colliderCenter{0};
    vec3 colliderSize{0};
    // Zero unless a row says otherwise. Nitrogen and the small health pack ask for 0.5 by 0.5.
    vec2 shotSize{0, 0};
    vec3 shotPosition{0, 0, 1};
    bool ownBody = false;  // mass 1, every rotation frozen, instead of the pickup body
    bool usable = false;   // used from the inventory: heals 25 with the "Drop" clip
};

// Crates refer to some of these keys in their loot: "Timber.resource" is dropped by the wooden
// crate and the barricade, "Nitrogen.resource" by the nitrogen crate. Renaming a key here means
// renaming it there too.
const std::array<Resource, 5> kResources = {{
    {.className = "MetalResourceConfig",
     .key = "Metal.resource",
     .colliderCenter = {0, 0.06250001f, 0},
     .colliderSize = {0.5386889f, 0.125f, 0.2016146f}},
    {.className = "NitrogenResourceConfig",
     .key = "Nitrogen.resource",
     .scaleModifier = 1,
     .colliderSize = {0.5f, 0.125f, 0.2f},
     .shotSize = {0.5f, 0.5f}},
    {.className = "TimberResourceConfig",
     .key = "Timber.resource",
     .colliderSize = {2.4f, 0.23f, 0.34f},
     .ownBody = true},
    {.className = "SmallHealthPackResourceConfig",
     .key = "SmallHealthPack.resource",
     .audioName = "collect.health",
     .colliderCenter = {1.490116e-08f, 0.2603993f, -1.490116e-08f},
     .colliderSize = {0.6554059f, 0.5207986f, 0.358573f},
     .shotSize = {0.5f, 0.5f},
     .shotPosition = {0, -0.5f, 1},
     .usable = true},
    {.className = "BigHealthPackResourceConfig",
     .key = "BigHealthPack.resource",
     .colliderSize = {2.4f, 0.23f, 0.34f}},
}};

// Adds the pickup's look, sound and collider to the common resource, then the two optional parts.
// Collider centre and size are passed separately, so the small health pack's box can sit about
// 0.26 above its origin.
ConfigurationPtr MakeResource(const Resource& row) {
    auto c = CommonResource(row.key);
    c->Add(Config::ScaleModifier, row.scaleModifier)
        .Add(Config::AudioName, row.audioName)
        .Add(Config::ColliderSettings, Box(row.colliderCenter, row.colliderSize))
        .Add(Config::SnapShotSettings,
             Snapshot(row.shotSize, {0.5f, 0.5f}, 600, row.shotPosition, vec3(2), kItemShotRotation));
    // Timber alone takes this path. The new body replaces the common one, lowering the mass from 3
    // to 1 and freezing rotation on every axis instead of on X and Z.
    if (row.ownBody)
        c->Add(Config::RidgidBodySettings, Body(1, 0, 0.5f, true, false, kFreezeRotation));
    // The three keys belong together and are added as a group. A resource that is not usable has
    // none of them; the big health pack is one of these, since its row does not set the flag.
    if (row.usable) {
        c->Add(Config::UsableHealValue, 25.0f)
            .Add(Config::UsableHealAnimationName, "Drop")
            .Add(Config::UsableCommandName, "Use");
    }
    return c;
}

// Not to be confused with the instant collectables below, whose names are nearly the same:
// "PowerupShield.powerup" is built here, "ShieldPowerup.Collectable" there. Crates drop both
// kinds, the cinder block wall the first and the metal crate the second.
struct Powerup {
    const char* className = "";
    const char* key = "";
    float health = 0;  // restored health, or the shield's duration in seconds
};

const std::array<Powerup, 2> kPowerups = {{
    {.className = "PowerupHealthConfig", .key = "PowerupHealth.powerup", .health = 50},
    {.className = "PowerupShieldConfig", .key = "PowerupShield.powerup", .health = 15},
}};

// Carries the row's number in DamagableHealth whatever it means, so the configuration itself does
// not say which it is. The same field holds 50 restored health for one power-up and 15 seconds for
// the other. Whoever reads it must know which power-up it is looking at.
ConfigurationPtr MakePowerup(const Powerup& row) {
    auto c = CommonResource(row.key);
    core::DamagableSettings value;
    value.DamagableHealth = row.health;
    c->Add(Config::DamagableSettings, value).Add(Config::AudioName, "collect.health");
    return c;
}

// Each row sets either health or shield to 10 and leaves the other at 0.
struct InstantCollectable {
    const char* className = "";
    const char* key = "";
    float health = 0;
    float shield = 0;
    const char* effect = "";
    const char* sound = "";
};

const std::array<InstantCollectable, 2> kCollectables = {{
    {.className = "HealthPowerupConfig",
     .key = "HealthPowerup.Collectable",
     .health = 10,
     .effect = "Heal.Particles",
     .sound = "collectInstantHealth.AudioClip"},
    {.className = "ShieldPowerupConfig",
     .key = "ShieldPowerup.Collectable",
     .shield = 10,
     .effect = "Shield.Particles",
     .sound = "collectInstantShield.AudioClip"},
}};

// Starts from an empty configuration and not from CommonResource, so a collectable has no range,
// value, audio or visual timer entry. Its body is therefore added here: the same mass as the
// common one, but with rotation frozen on every axis.
ConfigurationPtr MakeCollectable(const InstantCollectable& row) {
    auto c = MakeConfiguration(row.key);
    core::CollectableSettings collect;
    collect.HealthValue = row.health;
    collect.ShieldValue = row.shield;
    collect.CollectSpecialEffectPrefabName = row.effect;
    collect.CollectSpecialEffectScale = 2;
    collect.CollectSoundEffect = row.sound;
    // Turns the effect by -90 degrees about the X axis. The quaternion constructor expects
    // radians, so the angles are converted first, to about -1.571; passing -90 directly would give
    // an unrelated rotation.
    collect.CollectSpecialEffectRotation = glm::quat(glm::radians(vec3(-90, 0, 0)));
    c->Add(Config::CollectableSettings, collect)
        .Add(Config::RidgidBodySettings, Body(3, 0, 0.5f, true, false, kFreezeRotation));
    return c;
}

}  // namespace

// Each array goes in with the maker for its row type. Crates name their loot by key and hold no
// reference to the other rows, so the arrays do not depend on one another while they are being
// built.
void AddResourcesCratesPickups(CatalogueTable& table) {
    AddRows(table, kCrates, MakeCrate);
    AddRows(table, kResources, MakeResource);
    AddRows(table, kPowerups, MakePowerup);
    AddRows(table, kCollectables, MakeCollectable);
}

}  // namespace tarnwell::catalogue
