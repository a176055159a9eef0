// The crates, resources, health packs, power-ups and instant collectables, value by value as the
// content tables give them.

#include "TablePins.h"

#include "core/settings/CollectableSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/NavMeshObstacleSettings.h"

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;

// Only the fields a table names are set; the rest keep the record's defaults.
struct DamagablePin {
    // The defaults stand for "expected to be empty or zero", not for "unchecked". A power-up pin
    // that sets only the health still demands that both sounds and the hit particle are empty
    // strings.
    const char* takeDamageAudio = "";
    float health = 0;
    const char* hitParticle = "";
    const char* destroyedAudio = "";
};

// Four fields come from the pin and nine are fixed for every caller. A row that needs, say, a
// shield has to have that field moved into the pin first, with 0 as its default so that the other
// rows keep their meaning. The checks are EXPECTs, so one call reports each field that differs;
// the caller's traces name the row.
void ExpectDamagable(const core::DamagableSettings& d, const DamagablePin& pin) {
    EXPECT_EQ(d.TakeDamageAudio, pin.takeDamageAudio);
    EXPECT_EQ(d.DamagableHealth, pin.health);
    EXPECT_EQ(d.HitParticle, pin.hitParticle);
    EXPECT_EQ(d.DestroyedAudio, pin.destroyedAudio);
    EXPECT_EQ(d.DestroyedParticleEffect, "");
    EXPECT_EQ(d.DefaultTarget, "");
    EXPECT_EQ(d.Shield, 0);
    // This checks that the optional is absent, which is stricter than comparing contents: a record
    // present with only default values would still fail.
    EXPECT_FALSE(d.DisplaySettings.has_value());
    EXPECT_EQ(d.HitLootPrefab, "");
    EXPECT_TRUE(d.DamageWeightings.empty());
    EXPECT_EQ(d.DefaultMaxShield, 0);
    EXPECT_EQ(d.DefaultMaxHealth, 0);
    EXPECT_FALSE(d.PersistentHealth);
}

// One expected crate. The members are filled by name, and C++ requires those names in declaration
// order, so moving a member here breaks the rows below.
struct CrateRow {
    const char* key;
    // Compared as a whole vector, so order and repeats count. An empty list, as the wooden chest
    // has, still requires the LootList setting to be present, because the key list is the same for
    // each crate.
    std::vector<std::string> loot;
    // Edge length of the obstacle, used for all three axes. Most rows rely on the default of 1;
    // the metal, tutorial and health crates set 0.5.
    float obstacle = 1;
    float health;
    // This and the two names below have no default. A row that leaves one out gets a null pointer,
    // not an empty string, and a null must not be compared with a std::string, so each row has to
    // spell out all three.
    const char* takeDamageAudio;
    const char* hitParticle;
    const char* destroyedAudio;
};

// Shared by the wooden rows. A crate whose sound or particle changes alone needs a literal in its
// own row, since editing a constant here shifts the expectation for each row that names it.
constexpr const char* kWoodHit = "PS_BulletHit_Wood.Particles";
constexpr const char* kWoodLight01 = "bullet_impact_wood_light_01.AudioClip";
constexpr const char* kWood09 = "SFX_Bullet_Impact_Wood_09.AudioClip";

// The ammunition crates drop the boxes under their configured keys ("PistolAmmoBox.ammo"), not
// under spellings no configuration answers to, so that they drop something.
const CrateRow kCrates[] = {
    {.key = "WoodenCrate.gameObject",
     .loot = {"Timber.resource"},
     .health = 40,
     .takeDamageAudio = kWoodLight01,
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "AmmoCrate.gameObject",
     .loot = {"PistolAmmoBox.ammo"},
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "AmmoCrateEnergy.gameObject",
     .loot = {"Energy_Ammo_Box.ammo"},
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "AmmoCrateGrenadeLauncher.gameObject",
     .loot = {"GrenadeLauncher_Ammo_Box.ammo"},
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "AmmoCrateRPG.gameObject",
     .loot = {"RPGAmmoBox.ammo"},
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "AmmoCrateShotgun.gameObject",
     .loot = {"ShotgunAmmoBox.ammo"},
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "AmmoCrateSniper.gameObject",
     .loot = {"Sniper_Ammo_Box.ammo"},
     .health = 60,
     .takeDamageAudio = kWoodLight01,
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "Barricade.gameObject",
     .loot = {"Timber.resource"},
     .health = 40,
     .takeDamageAudio = "bullet_impact_concrete_brick_01_AudioClip",
     .hitParticle = "PS_BulletHit_Concrete.Particles",
     .destroyedAudio = "rock_smashable_hit_impact_01.AudioClip"},
    {.key = "CinderblockWall.gameObject",
     .loot = {"PowerupShield.powerup"},
     .health = 40,
     .takeDamageAudio = "SFX_Bullet_Impact_Concrete_01.AudioClip",
     .hitParticle = "PS_BulletHit_Concrete.Particles",
     .destroyedAudio = "rock_smashable_hit_impact_01.AudioClip"},
    {.key = "MetalCrate.gameObject",
     .loot = {"ShieldPowerup.Collectable"},
     .obstacle = 0.5f,
     .health = 100,
     .takeDamageAudio = "bullet_impact_metal_heavy_06.AudioClip",
     .hitParticle = "PS_BulletHit_Metal_Solid.Particles",
     .destroyedAudio = "metal_sheet_impacts_08.AudioClip"},
    {.key = "NitrogenCrate.gameObject",
     .loot = {"Nitrogen.resource"},
     .health = 40,
     .takeDamageAudio = "bullet_impact_wood_heavy_07.AudioClip",
     .hitParticle = kWoodHit,
     .destroyedAudio = "SFX_Bullet_Impact_Wood_08.AudioClip"},
    {.key = "PalletStack.gameObject",
     .loot = {"PowerupHealth.powerup"},
     .health = 40,
     .takeDamageAudio = kWoodLight01,
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "TutorialCrate.gameObject",
     .loot = {"HealthPowerup.Collectable"},
     .obstacle = 0.5f,
     .health = 30,
     .takeDamageAudio = "bullet_impact_wood_light_02.AudioClip",
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "HealthCrate.gameObject",
     .loot = {"HealthPowerup.Collectable"},
     .obstacle = 0.5f,
     .health = 30,
     .takeDamageAudio = "bullet_impact_wood_light_02.AudioClip",
     .hitParticle = kWoodHit,
     .destroyedAudio = kWood09},
    {.key = "WoodenChest.gameObject",
     .loot = {},
     .health = 30,
     .takeDamageAudio = "bullet_impact_wood_light_0.AudioClip6",
     .hitParticle = kWoodHit,
     .destroyedAudio = "SFX_Bullet_Impact_Wood_07.AudioClip"},
};

// Walks the crate rows and checks the settings that vary from the row and the common ones from
// literals in the loop. A new crate therefore needs only a row, as long as it shares the collider,
// the body and the key list.
TEST(ResourcesCratesPickupsTableTest, EveryCrateHoldsItsRow) {
    CatalogueScope catalogue;
    for (const CrateRow& row : kCrates) {
        // The trace lives for one pass of the loop, so each failure below it, including those
        // inside the helpers, carries the crate's key.
        SCOPED_TRACE(row.key);
        ExpectKeys(catalogue, row.key,
                   {Config::Range, Config::Value, Config::Audio, Config::RidgidBodySettings,
                    Config::SpawnVisualTimer, Config::ColliderSettings, Config::NavMeshObstascleSettings,
                    Config::DamagableSettings, Config::LootList});
        // The crates, the resources and the power-ups all go through this shared check. The
        // instant collectables do not, as their key list has none of the range, value, audio and
        // timer settings.
        ExpectResourceBase(catalogue, row.key);
        EXPECT_EQ(Read<std::vector<std::string>>(catalogue, row.key, Config::LootList), row.loot);
        {
            SCOPED_TRACE("ColliderSettings");
            // The collider is a unit cube for each crate, even for those whose obstacle is only
            // half as wide, so the two sizes must not be derived from each other.
            ExpectCollider(Read<core::ColliderSettings>(catalogue, row.key, Config::ColliderSettings),
                           {.size = {1, 1, 1}});
        }
        {
            SCOPED_TRACE("RidgidBodySettings");
            // The crates are the only rows in this file that spell out a kinematic body, and their
            // angular drag is 0.05 where the timber and the collectables have 0.5.
            ExpectBody(Read<core::RigidBodySettings>(catalogue, row.key, Config::RidgidBodySettings),
                       {.mass = 1, .angularDrag = 0.05f, .gravity = true, .kinematic = true});
        }
        const auto& obstacle =
            Read<core::NavMeshObstacleSettings>(catalogue, row.key, Config::NavMeshObstascleSettings);
        EXPECT_EQ(obstacle.Center, glm::vec3(0));
        // The single number becomes a cube: 0.5 gives {0.5, 0.5, 0.5}.
        EXPECT_EQ(obstacle.Size, glm::vec3(row.obstacle));
        EXPECT_TRUE(obstacle.Curve);
        // This trace needs no block of its own, because nothing follows it in the loop body and it
        // ends with the pass.
        SCOPED_TRACE("DamagableSettings");
        ExpectDamagable(Read<core::DamagableSettings>(catalogue, row.key, Config::DamagableSettings),
                        {.takeDamageAudio = row.takeDamageAudio,
                         .health = row.health,
                         .hitParticle = row.hitParticle,
                         .destroyedAudio = row.destroyedAudio});
    }
}

// One expected resource or health pack. The defaults hold the values that most rows share, so a
// row shows only where it departs from them.
struct ResourceRow {
    const char* key;
    // Only the nitrogen row overrides this, with 1.
    float scaleModifier = 1.5f;
    const char* audioName = "collectammo.AudioClip";
    glm::vec3 colliderCenter{0};
    // Has no default value of its own; each of the five rows states its size.
    glm::vec3 colliderSize;
    // A zero size is a real expectation, not a skipped check: it is passed on to the snapshot pin
    // for metal, timber and the big health pack.
    glm::vec2 shotSize{0, 0};
    glm::vec3 shotPosition{0, 0, 1};
};

const ResourceRow kResources[] = {
    {.key = "Metal.resource",
     .colliderCenter = {0, 0.06250001f, 0},
     .colliderSize = {0.5386889f, 0.125f, 0.2016146f}},
    {.key = "Nitrogen.resource",
     .scaleModifier = 1,
     .colliderSize = {0.5f, 0.125f, 0.2f},
     .shotSize = {0.5f, 0.5f}},
    {.key = "Timber.resource", .colliderSize = {2.4f, 0.23f, 0.34f}},
    {.key = "SmallHealthPack.resource",
     .audioName = "collect.health",
     .colliderCenter = {1.490116e-08f, 0.2603993f, -1.490116e-08f},
     .colliderSize = {0.6554059f, 0.5207986f, 0.358573f},
     .shotSize = {0.5f, 0.5f},
     .shotPosition = {0, -0.5f, 1}},
    {.key = "BigHealthPack.resource", .colliderSize = {2.4f, 0.23f, 0.34f}},
};

// The loop handles two exceptions by key: the small health pack has three extra settings, and
// timber has its own body. The rest of what differs between items comes from the rows.
TEST(ResourcesCratesPickupsTableTest, EveryResourceAndHealthPackHoldsItsRow) {
    CatalogueScope catalogue;
    for (const ResourceRow& row : kResources) {
        SCOPED_TRACE(row.key);
        // A std::string is needed for the comparisons below, because == between two character
        // pointers would compare addresses instead of text.
        const std::string key = row.key;
        // The nine settings common to all five items. The set is rebuilt on each pass, so the keys
        // added for the small health pack do not carry over to the next row.
        std::set<Config> keys = {Config::Range,
                                 Config::Value,
                                 Config::Audio,
                                 Config::RidgidBodySettings,
                                 Config::SpawnVisualTimer,
                                 Config::ScaleModifier,
                                 Config::AudioName,
                                 Config::ColliderSettings,
                                 Config::SnapShotSettings};
        // The insert has to come before the ExpectKeys call, which then sees 12 keys for this item
        // and 9 for the others. The values of the three extra settings are checked here because no
        // other row has them.
        if (key == "SmallHealthPack.resource") {
            keys.insert(
                {Config::UsableHealValue, Config::UsableHealAnimationName, Config::UsableCommandName});
            EXPECT_EQ(Read<float>(catalogue, row.key, Config::UsableHealValue), 25);
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::UsableHealAnimationName), "Drop");
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::UsableCommandName), "Use");
        }
        ExpectKeys(catalogue, row.key, keys);
        ExpectResourceBase(catalogue, row.key);
        EXPECT_EQ(Read<float>(catalogue, row.key, Config::ScaleModifier), row.scaleModifier);
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::AudioName), row.audioName);
        {
            SCOPED_TRACE("ColliderSettings");
            ExpectCollider(Read<core::ColliderSettings>(catalogue, row.key, Config::ColliderSettings),
                           {.center = row.colliderCenter, .size = row.colliderSize});
        }
        {
            SCOPED_TRACE("SnapShotSettings");
            // Only size and position vary by row. The pivot, the doubled scale and the turn are
            // the same for all five items.
            ExpectShot(Read<core::SnapShotSettings>(catalogue, row.key, Config::SnapShotSettings),
                       {.size = row.shotSize,
                        .pivot = {0.5f, 0.5f},
                        .position = row.shotPosition,
                        .scale = {2, 2, 2},
                        .rotation = kItemTurn});
        }
        SCOPED_TRACE("RidgidBodySettings");
        // Given a name because a braced initialiser cannot be an operand of the conditional
        // operator; both sides of the choice below have to be BodyPin objects.
        const BodyPin timber{
            .mass = 1, .angularDrag = 0.5f, .gravity = true, .constraints = kAllRotationsFrozen};
        ExpectBody(Read<core::RigidBodySettings>(catalogue, row.key, Config::RidgidBodySettings),
                   key == "Timber.resource" ? timber : kPickupBody);
    }
}

// The two power-ups differ only in their key and in the number stored as their damagable health,
// 50 and 15. Both expect the same sound name, the shield one included. These keys also appear as
// loot of the pallet stack and the cinderblock wall, so a rename has to reach those rows.
TEST(ResourcesCratesPickupsTableTest, EveryPowerupHoldsItsRow) {
    CatalogueScope catalogue;
    const struct {
        const char* key;
        float health;
    } rows[] = {{"PowerupHealth.powerup", 50}, {"PowerupShield.powerup", 15}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        ExpectKeys(catalogue, row.key,
                   {Config::Range, Config::Value, Config::Audio, Config::RidgidBodySettings,
                    Config::SpawnVisualTimer, Config::DamagableSettings, Config::AudioName});
        ExpectResourceBase(catalogue, row.key);
        {
            SCOPED_TRACE("RidgidBodySettings");
            ExpectBody(Read<core::RigidBodySettings>(catalogue, row.key, Config::RidgidBodySettings),
                       kPickupBody);
        }
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::AudioName), "collect.health");
        SCOPED_TRACE("DamagableSettings");
        // With only the health given, the pin's defaults require the sound and particle names to
        // be empty.
        ExpectDamagable(Read<core::DamagableSettings>(catalogue, row.key, Config::DamagableSettings),
                        {.health = row.health});
    }
}

// These two keys are what the metal, tutorial and health crates drop, so the names here and in the
// crate rows must stay the same.
TEST(ResourcesCratesPickupsTableTest, EveryInstantCollectableHoldsItsRow) {
    CatalogueScope catalogue;
    const struct {
        const char* key;
        // Each item fills one of the two amounts and expects 0 for the other, so a value put in
        // the wrong field fails twice.
        float health;
        float shield;
        const char* effect;
        const char* sound;
    } rows[] = {
        {"HealthPowerup.Collectable", 10, 0, "Heal.Particles", "collectInstantHealth.AudioClip"},
        {"ShieldPowerup.Collectable", 0, 10, "Shield.Particles", "collectInstantShield.AudioClip"},
    };
    // The angles are converted to radians first because glm builds the quaternion from radians. A
    // turn of -90 degrees about x comes out as roughly w = 0.7071, x = -0.7071, with y and z at 0.
    const glm::quat turnedDown = glm::quat(glm::radians(glm::vec3(-90, 0, 0)));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        ExpectKeys(catalogue, row.key, {Config::CollectableSettings, Config::RidgidBodySettings});
        const auto& collect =
            Read<core::CollectableSettings>(catalogue, row.key, Config::CollectableSettings);
        EXPECT_EQ(collect.HealthValue, row.health);
        EXPECT_EQ(collect.AmmoValue, 0);
        EXPECT_EQ(collect.ShieldValue, row.shield);
        EXPECT_EQ(collect.CollectSpecialEffectPrefabName, row.effect);
        EXPECT_EQ(collect.CollectSpecialEffectScale, 2);
        EXPECT_EQ(collect.CollectSoundEffect, row.sound);
        EXPECT_EQ(collect.BonusEffectPrefabName, "");
        EXPECT_EQ(collect.SpecialEffectPrefabName, "");
        // A quaternion and its negative describe the same rotation, so the components are not
        // compared one by one. For unit quaternions the dot product is 1 or -1 when the rotations
        // agree, and abs accepts both signs. An unrotated effect would give about 0.7071 and fail.
        // The tolerance leaves room for float rounding.
        EXPECT_NEAR(std::abs(glm::dot(collect.CollectSpecialEffectRotation, turnedDown)), 1, 1e-6)
            << "CollectSpecialEffectRotation";
        SCOPED_TRACE("RidgidBodySettings");
        // Written out here instead of using the shared pickup pin.
        ExpectBody(Read<core::RigidBodySettings>(catalogue, row.key, Config::RidgidBodySettings),
                   {.mass = 3, .angularDrag = 0.5f, .gravity = true, .constraints = kAllRotationsFrozen});
    }
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
