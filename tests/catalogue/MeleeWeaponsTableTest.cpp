// The close-combat weapons and the effects whose particles deal melee damage, value by value as
// the content tables give them.

#include "TablePins.h"

#include "core/settings/ProjectileSettings.h"
#include "core/settings/WeaponSettings.h"

#include <optional>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;

// Holds the expected values of the melee weapons as rows of MeleeRow and checks the catalogue
// against them. Values that vary by weapon live in the row, while those common to every weapon are
// written as literals in the test body. Defaults in the struct stand for the usual value, so a row
// names just its departures and the fields without a default. The second test pins the projectile
// settings of the damaging effects, among them two that the weapon rows refer to by name.
struct MeleeRow {
    const char* key;
    float range;
    const char* audio;  // AudioName and WieldAudioClipName alike
    // Left empty for a weapon that has neither an animation layer nor a wield trigger. The test
    // then expects both keys to be absent, not merely zero or blank.
    std::optional<std::int32_t> layer{};
    // Read only when layer is set, so a row that gives a layer must give a trigger too; comparing
    // a string with a null pointer is undefined.
    const char* wieldTrigger = nullptr;
    // Has no default, so a row that left it out would hold a null pointer. The same goes for key,
    // audio and fireSound, which is why rows without a sound spell out "".
    const char* weaponName;
    float damage;
    // This and the next three defaults hold for every row but the sword, which sets all four
    // itself.
    float fireRate = 1.1f;
    float wieldTimer = 0.1f;
    float hitTime = 0.4f;
    float hitTolerance = 0.1f;
    const char* fireSound;
    // Empty text is the value expected of a weapon without this sound or effect. The setting is
    // compared in either case, never skipped.
    const char* meleeSound = "";
    const char* meleeEffect = "";
    const char* bigGestureEffect = "";
    const char* bigGestureSound = "";
    float bigGestureEffectScale = 1;
    bool syncFireRate = false;
    bool ikDisabled = false;
    glm::vec3 shotPosition{0, 0, 1};
    // One number for all three axes: 1.4 in the sword's row becomes the vector (1.4, 1.4, 1.4) in
    // the test.
    float shotScale = 2;
    // The punch and the jump attack keep this default; the three bladed weapons replace it with a
    // turn of their own.
    glm::vec3 shotRotation = kItemTurn;
};

// Designated initialisers must follow the order in which MeleeRow declares its fields, so moving a
// field there means moving it in the rows as well.
const MeleeRow kMelee[] = {
    {.key = "Sword.weapon",
     .range = 2,
     .audio = "FireAxeWield.AudioClip",
     .layer = 2,
     .wieldTrigger = "Wield",
     .weaponName = "Particle Blade",
     .damage = 25,
     .fireRate = 0,
     .wieldTimer = 0,
     .hitTime = 0.35f,
     .hitTolerance = 0.05f,
     .fireSound = "",
     .meleeSound = "SwordWoosh.AudioClip",
     .meleeEffect = "FX_SwordSlash.Particles",
     .bigGestureEffect = "FX_MagicBlast.Particles",
     .bigGestureSound = "SwordImpact.AudioClip",
     .syncFireRate = true,
     .ikDisabled = true,
     .shotPosition = {-0.3f, -0.3f, 1},
     .shotScale = 1.4f,
     .shotRotation = {-45, 70, 0}},
    {.key = "Axe.weapon",
     .range = 1.3f,
     .audio = "AxeWield.AudioClip",
     .weaponName = "Axe",
     .damage = 16,
     .fireSound = "swoosh.AudioClip",
     .shotPosition = {0, 0, 1},
     .shotScale = 2.2f,
     .shotRotation = {-45, 70, 0}},
    {.key = "Cleaver.weapon",
     .range = 1.3f,
     .audio = "CleaverWield.AudioClip",
     .weaponName = "Cleaver",
     .damage = 16,
     .fireSound = "swoosh.AudioClip",
     .shotPosition = {-0.25f, -0.25f, 1},
     .shotScale = 2.6f,
     .shotRotation = {-45, 70, 0}},
    {.key = "MeleePunch.weapon",
     .range = 1.3f,
     .audio = "swoosh.AudioClip",
     .weaponName = "Punch",
     .damage = 16,
     .fireSound = "",
     .meleeSound = "whoosh_swish_small_harsh_04.AudioClip",
     .shotPosition = {0, 0, 1},
     .shotScale = 9},
    {.key = "MeleeJumpAttack.weapon",
     .range = 3,
     .audio = "",
     .layer = 2,
     .wieldTrigger = "Wield",
     .weaponName = "JumpAttack",
     .damage = 16,
     .fireSound = "swoosh.AudioClip",
     .meleeSound = "whoosh_swish_small_harsh_01.AudioClip",
     .meleeEffect = "FX_SwordSlash.Particles",
     .bigGestureEffect = "GroundSlamYellow.Particles",
     .bigGestureSound = "rock_smashable_hit_impact_02.AudioClip",
     .bigGestureEffectScale = 2.5f,
     .syncFireRate = true,
     .shotPosition = {0, 0, 1},
     .shotScale = 7},
};

// One scope serves all rows, and the trace with the weapon's key tells which row a failure belongs
// to. A new weapon needs a row alone, unless it departs from one of the literals below.
TEST(MeleeWeaponsTableTest, EveryMeleeWeaponHoldsItsRow) {
    CatalogueScope catalogue;
    for (const MeleeRow& row : kMelee) {
        SCOPED_TRACE(row.key);
        // The eleven keys that every melee weapon has. The set is rebuilt for each row, because
        // the optional keys added below must not carry over to the next weapon.
        std::set<Config> keys = {Config::Range,
                                 Config::Value,
                                 Config::Audio,
                                 Config::SpawnVisualTimer,
                                 Config::RidgidBodySettings,
                                 Config::ScaleModifier,
                                 Config::AudioName,
                                 Config::WieldAudioClipName,
                                 Config::ColliderSettings,
                                 Config::SnapShotSettings,
                                 Config::WeaponSettings};
        // The two keys come as a pair, which makes thirteen for the sword and the jump attack.
        // They have to be inserted before ExpectKeys is given the set.
        if (row.layer) {
            keys.insert({Config::AnimationLayerIndex, Config::WieldTriggerName});
            EXPECT_EQ(Read<std::int32_t>(catalogue, row.key, Config::AnimationLayerIndex), *row.layer);
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::WieldTriggerName), row.wieldTrigger);
        }
        ExpectKeys(catalogue, row.key, keys);
        EXPECT_EQ(Read<float>(catalogue, row.key, Config::Range), row.range);
        EXPECT_EQ(Read<std::int32_t>(catalogue, row.key, Config::Value), 1);
        // Audio is an integer setting and separate from AudioName, which holds the name of a clip
        // as text.
        EXPECT_EQ(Read<std::int32_t>(catalogue, row.key, Config::Audio), 0);
        // The f suffix matters: 0.6 has no exact binary form, and the float nearest to it differs
        // from the double, so comparing with a plain 0.6 would fail.
        EXPECT_EQ(Read<float>(catalogue, row.key, Config::SpawnVisualTimer), 0.6f);
        EXPECT_EQ(Read<float>(catalogue, row.key, Config::ScaleModifier), 1.5f);
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::AudioName), row.audio);
        // Both keys are checked against the same field. The jump attack has an empty clip name,
        // yet both keys must still be present.
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::WieldAudioClipName), row.audio);
        {
            // The braces limit the trace to this one check, so that later failures are not
            // labelled with it.
            SCOPED_TRACE("RidgidBodySettings");
            ExpectBody(Read<core::RigidBodySettings>(catalogue, row.key, Config::RidgidBodySettings),
                       {.kinematic = true, .constraints = kAllRotationsFrozen});
        }
        {
            SCOPED_TRACE("ColliderSettings");
            ExpectCollider(Read<core::ColliderSettings>(catalogue, row.key, Config::ColliderSettings),
                           {.center = {0, 0.06250001f, 0}, .size = {0.5386889f, 0.125f, 0.2016146f}});
        }
        {
            SCOPED_TRACE("SnapShotSettings");
            ExpectShot(Read<core::SnapShotSettings>(catalogue, row.key, Config::SnapShotSettings),
                       {.size = {0.5f, 0.5f},
                        .pivot = {0.5f, 0.5f},
                        .position = row.shotPosition,
                        .scale = glm::vec3(row.shotScale),
                        .rotation = row.shotRotation});
        }

        // From here on the fields of one object are compared. Fields that mean nothing to a melee
        // weapon are pinned as well, so a value that slips in for one of them is noticed.
        const auto& weaponSettings = Read<core::WeaponSettings>(catalogue, row.key, Config::WeaponSettings);
        EXPECT_EQ(weaponSettings.WeaponName, row.weaponName);
        EXPECT_EQ(weaponSettings.AnimationFire, "");
        // The two sounds are independent. The axe and the cleaver have just a fire sound, the
        // sword and the punch just a melee sound, and the jump attack has both.
        EXPECT_EQ(weaponSettings.FireSound, row.fireSound);
        EXPECT_EQ(weaponSettings.MeleeSound, row.meleeSound);
        EXPECT_EQ(weaponSettings.ParticlesFireName, "");
        EXPECT_EQ(weaponSettings.ParitclesMuzzleName, "");
        EXPECT_EQ(weaponSettings.BulletSpawnDistance, 0.2f);
        EXPECT_EQ(weaponSettings.DamageValue, row.damage);
        EXPECT_EQ(weaponSettings.FireRateSeconds, row.fireRate);
        // Comparing whole vectors pins the number of positions along with the value, so a second
        // position would fail.
        EXPECT_EQ(weaponSettings.FirePositions, std::vector<glm::vec3>{glm::vec3(0, 0, 0.3f)});
        EXPECT_EQ(weaponSettings.WieldTimer, row.wieldTimer);
        EXPECT_EQ(weaponSettings.UnWieldTimer, 0);
        EXPECT_EQ(weaponSettings.Accuracy, 0);
        EXPECT_EQ(weaponSettings.Choke, 0);
        EXPECT_EQ(weaponSettings.StrikeSound, "");
        // Exactly one hit time is expected per weapon, held in a list because the setting allows
        // several.
        EXPECT_EQ(weaponSettings.HitNormalisedTime, std::vector<float>{row.hitTime});
        EXPECT_EQ(weaponSettings.HitNormalisedTimeTollerance, row.hitTolerance);
        EXPECT_EQ(weaponSettings.IKIsDissabled, row.ikDisabled);
        EXPECT_EQ(weaponSettings.AmmoPrefab, "");
        EXPECT_EQ(weaponSettings.BigGestureEffect, row.bigGestureEffect);
        EXPECT_EQ(weaponSettings.BigGestureSound, row.bigGestureSound);
        EXPECT_EQ(weaponSettings.MeleeEffect, row.meleeEffect);
        EXPECT_EQ(weaponSettings.SyncFireRateWithAnimation, row.syncFireRate);
        EXPECT_EQ(weaponSettings.BigGestureEffectScale, row.bigGestureEffectScale);
        // Magazine, reload and recoil values are zero or empty for every weapon here, in keeping
        // with IsMelee being true.
        EXPECT_EQ(weaponSettings.MagazineSize, 0);
        EXPECT_TRUE(weaponSettings.IsMelee);
        EXPECT_EQ(weaponSettings.ReloadTimeSeconds, 0);
        EXPECT_EQ(weaponSettings.ReloadSound, "");
        EXPECT_EQ(weaponSettings.FireInterruptionOffset, 0);
        EXPECT_EQ(weaponSettings.ProjectileInstances, 0);
        EXPECT_EQ(weaponSettings.ParticlesShellEjectionName, "");
        EXPECT_EQ(weaponSettings.ParticlesShellEjectionScale, 0);
        EXPECT_EQ(weaponSettings.Recoil, 0);
    }
}

// These damage values are separate from DamageValue in the weapon settings. The sword itself holds
// 25, while the slash effect it names holds 5, so changing one leaves the other as it is.
TEST(MeleeWeaponsTableTest, EveryDamageEffectHoldsItsRow) {
    CatalogueScope catalogue;
    const struct {
        const char* key;
        float damage;
    } rows[] = {
        {"FX_SwordSlash.Particles", 5}, {"GroundSlamYellow.Particles", 20}, {"FX_SwordSlash_Hit_01", 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // An effect has this single key, unlike the weapons with their eleven or thirteen.
        ExpectKeys(catalogue, row.key, {Config::ProjectileSettings});
        const auto& p = Read<core::ProjectileSettings>(catalogue, row.key, Config::ProjectileSettings);
        EXPECT_EQ(p.Damage, row.damage);
        EXPECT_EQ(p.StrikeSound, "bullet_impact_wood_light_06.AudioClip");
        // Speed and lifetime are zero while the instance count is one; the damage is the only
        // field that differs between the three effects.
        EXPECT_EQ(p.Speed, 0);
        EXPECT_EQ(p.LifeTime, 0);
        EXPECT_EQ(p.Instances, 1);
        // The one-argument form fills all three components, so this is the vector (0, 0, 0).
        EXPECT_EQ(p.SpawnPosition, glm::vec3(0));
        EXPECT_EQ(p.SpawnRotation, glm::vec3(0));
        EXPECT_EQ(p.ImpactParticles, "");
    }
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
