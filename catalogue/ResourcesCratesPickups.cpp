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

core::NavMeshObstacleSettings Obstacle(float edge) {
    core::NavMeshObstacleSettings obstacle;
    obstacle.Size = vec3(edge);
    obstacle.Curve = true;
    return obstacle;
}

struct Crate {
    const char* className;
    const char* key;
    const char* loot;  // "" an empty loot list
    bool ownObstacle;  // false: the base's obstacle of edge 0.5
    float health;
    const char* takeDamageAudio;
    const char* hitParticle;
    const char* destroyedAudio;
};

// The ammunition crates drop the boxes under their configured keys ("PistolAmmoBox.ammo", not a
// spelling no configuration answers to), so that they drop something.
const std::array<Crate, 15> kCrates = {{
    {"WoodenCrateConfig", "WoodenCrate.gameObject", "Timber.resource", true, 40,
     "bullet_impact_wood_light_01.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"AmmoCrateConfig", "AmmoCrate.gameObject", "PistolAmmoBox.ammo", true, 60,
     "bullet_impact_wood_light_01.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"AmmoCrateEnergyConfig", "AmmoCrateEnergy.gameObject", "Energy_Ammo_Box.ammo", true, 60,
     "bullet_impact_wood_light_01.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"AmmoCrateGrenadeLauncherConfig", "AmmoCrateGrenadeLauncher.gameObject", "GrenadeLauncher_Ammo_Box.ammo",
     true, 60, "bullet_impact_wood_light_01.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"AmmoCrateRPGConfig", "AmmoCrateRPG.gameObject", "RPGAmmoBox.ammo", true, 60,
     "bullet_impact_wood_light_01.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"AmmoCrateShotgunConfig", "AmmoCrateShotgun.gameObject", "ShotgunAmmoBox.ammo", true, 60,
     "bullet_impact_wood_light_01.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"AmmoCrateSniperConfig", "AmmoCrateSniper.gameObject", "Sniper_Ammo_Box.ammo", true, 60,
     "bullet_impact_wood_light_01.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"BarricadeConfig", "Barricade.gameObject", "Timber.resource", true, 40,
     "bullet_impact_concrete_brick_01_AudioClip", "PS_BulletHit_Concrete.Particles",
     "rock_smashable_hit_impact_01.AudioClip"},
    {"CinderblockWallConfig", "CinderblockWall.gameObject", "PowerupShield.powerup", true, 40,
     "SFX_Bullet_Impact_Concrete_01.AudioClip", "PS_BulletHit_Concrete.Particles",
     "rock_smashable_hit_impact_01.AudioClip"},
    {"MetalCrateConfig", "MetalCrate.gameObject", "ShieldPowerup.Collectable", false, 100,
     "bullet_impact_metal_heavy_06.AudioClip", "PS_BulletHit_Metal_Solid.Particles",
     "metal_sheet_impacts_08.AudioClip"},
    {"NitrogenCrateConfig", "NitrogenCrate.gameObject", "Nitrogen.resource", true, 40,
     "bullet_impact_wood_heavy_07.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_08.AudioClip"},
    {"PalletStackConfig", "PalletStack.gameObject", "PowerupHealth.powerup", true, 40,
     "bullet_impact_wood_light_01.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"TutorialCrateConfig", "TutorialCrate.gameObject", "HealthPowerup.Collectable", false, 30,
     "bullet_impact_wood_light_02.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"HealthCrateConfig", "HealthCrate.gameObject", "HealthPowerup.Collectable", false, 30,
     "bullet_impact_wood_light_02.AudioClip", "PS_BulletHit_Wood.Particles",
     "SFX_Bullet_Impact_Wood_09.AudioClip"},
    {"WoodenChestConfig", "WoodenChest.gameObject", "", true, 30, "bullet_impact_wood_light_0.AudioClip6",
     "PS_BulletHit_Wood.Particles", "SFX_Bullet_Impact_Wood_07.AudioClip"},
}};

ConfigurationPtr MakeCrate(const Crate& row) {
    auto c = CommonResource(row.key);
    core::DamagableSettings base;
    base.TakeDamageAudio = "bullet_impact_wood_light_02.AudioClip";
    base.DamagableHealth = 30;
    base.HitParticle = "PS_BulletHit_Wood.Particles";
    c->Add(Config::ColliderSettings, Box(vec3(0), vec3(1)))
        .Add(Config::RidgidBodySettings, Body(1, 0, 0.05f, true, true, 0))
        .Add(Config::NavMeshObstascleSettings, Obstacle(0.5f))
        .Add(Config::DamagableSettings, base);

    std::vector<std::string> loot;
    if (*row.loot != '\0')
        loot.emplace_back(row.loot);
    c->Add(Config::LootList, std::move(loot));
    if (row.ownObstacle)
        c->Add(Config::NavMeshObstascleSettings, Obstacle(1));
    core::DamagableSettings own;
    own.TakeDamageAudio = row.takeDamageAudio;
    own.DamagableHealth = row.health;
    own.HitParticle = row.hitParticle;
    own.DestroyedAudio = row.destroyedAudio;
    c->Add(Config::DamagableSettings, own);
    return c;
}

struct Resource {
    const char* className;
    const char* key;
    float scaleModifier;
    const char* audioName;
    vec3 colliderCenter;
    vec3 colliderSize;
    vec2 shotSize;
    vec3 shotPosition;
};

const std::array<Resource, 5> kResources = {{
    {"MetalResourceConfig",
     "Metal.resource",
     1.5f,
     "collectammo.AudioClip",
     {0, 0.06250001f, 0},
     {0.5386889f, 0.125f, 0.2016146f},
     {0, 0},
     {0, 0, 1}},
    {"NitrogenResourceConfig",
     "Nitrogen.resource",
     1,
     "collectammo.AudioClip",
     {0, 0, 0},
     {0.5f, 0.125f, 0.2f},
     {0.5f, 0.5f},
     {0, 0, 1}},
    {"TimberResourceConfig",
     "Timber.resource",
     1.5f,
     "collectammo.AudioClip",
     {0, 0, 0},
     {2.4f, 0.23f, 0.34f},
     {0, 0},
     {0, 0, 1}},
    {"SmallHealthPackResourceConfig",
     "SmallHealthPack.resource",
     1.5f,
     "collect.health",
     {1.490116e-08f, 0.2603993f, -1.490116e-08f},
     {0.6554059f, 0.5207986f, 0.358573f},
     {0.5f, 0.5f},
     {0, -0.5f, 1}},
    {"BigHealthPackResourceConfig",
     "BigHealthPack.resource",
     1.5f,
     "collectammo.AudioClip",
     {0, 0, 0},
     {2.4f, 0.23f, 0.34f},
     {0, 0},
     {0, 0, 1}},
}};

ConfigurationPtr MakeResource(const Resource& row) {
    auto c = CommonResource(row.key);
    const std::string key = row.key;
    c->Add(Config::ScaleModifier, row.scaleModifier)
        .Add(Config::AudioName, row.audioName)
        .Add(Config::ColliderSettings, Box(row.colliderCenter, row.colliderSize))
        .Add(Config::SnapShotSettings,
             Snapshot(row.shotSize, {0.5f, 0.5f}, 600, row.shotPosition, vec3(2), kItemShotRotation));
    if (key == "Timber.resource")
        c->Add(Config::RidgidBodySettings, Body(1, 0, 0.5f, true, false, kFreezeRotation));
    if (key == "SmallHealthPack.resource") {
        c->Add(Config::UsableHealValue, 25.0f)
            .Add(Config::UsableHealAnimationName, "Drop")
            .Add(Config::UsableCommandName, "Use");
    }
    return c;
}

struct Powerup {
    const char* className;
    const char* key;
    float health;  // restored health, or the shield's duration in seconds
};

const std::array<Powerup, 2> kPowerups = {{
    {"PowerupHealthConfig", "PowerupHealth.powerup", 50},
    {"PowerupShieldConfig", "PowerupShield.powerup", 15},
}};

ConfigurationPtr MakePowerup(const Powerup& row) {
    auto c = CommonResource(row.key);
    core::DamagableSettings value;
    value.DamagableHealth = row.health;
    c->Add(Config::DamagableSettings, value).Add(Config::AudioName, "collect.health");
    return c;
}

struct InstantCollectable {
    const char* className;
    const char* key;
    float health;
    float shield;
    const char* effect;
    const char* sound;
};

const std::array<InstantCollectable, 2> kCollectables = {{
    {"HealthPowerupConfig", "HealthPowerup.Collectable", 10, 0, "Heal.Particles",
     "collectInstantHealth.AudioClip"},
    {"ShieldPowerupConfig", "ShieldPowerup.Collectable", 0, 10, "Shield.Particles",
     "collectInstantShield.AudioClip"},
}};

ConfigurationPtr MakeCollectable(const InstantCollectable& row) {
    auto c = MakeConfiguration(row.key);
    core::CollectableSettings collect;
    collect.HealthValue = row.health;
    collect.ShieldValue = row.shield;
    collect.CollectSpecialEffectPrefabName = row.effect;
    collect.CollectSpecialEffectScale = 2;
    collect.CollectSoundEffect = row.sound;
    collect.CollectSpecialEffectRotation = glm::quat(glm::radians(vec3(-90, 0, 0)));
    c->Add(Config::CollectableSettings, collect)
        .Add(Config::RidgidBodySettings, Body(3, 0, 0.5f, true, false, kFreezeRotation));
    return c;
}

}  // namespace

void AddResourcesCratesPickups(CatalogueTable& table) {
    AddRows(table, kCrates, MakeCrate);
    AddRows(table, kResources, MakeResource);
    AddRows(table, kPowerups, MakePowerup);
    AddRows(table, kCollectables, MakeCollectable);
}

}  // namespace tarnwell::catalogue
