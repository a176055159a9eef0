// The player character, value by value as the content tables give them.

#include "TablePins.h"

#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/CharacterControllerSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/DefaultActorAnimationSettings.h"
#include "core/settings/InventoryEquipSettings.h"
#include "core/settings/MovementSettings.h"

#include <gmock/gmock.h>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Four tests read the settings stored under one content key and compare them with literals written
// out here. Each test builds its own CatalogueScope, fetches a setting by its Config key through
// Read, and checks it directly or hands it to a pin helper. The first test lists the full key set
// and covers the scalar and single-record settings; the other three take the wielded item clip
// tables, the hold placement and the gestures. The tests share nothing but the constants below, so
// they can run in any order.
constexpr const char* kPlayer = "PlayerCyberPunk.PlayerUnitActor";
// These names stand for clips that recur in the expected tables. Changing one moves the expected
// value in each row that uses it, so a clip that changes for a single item needs its own literal
// in that row.
constexpr const char* kIdle = "HumanoidIdle.AnimationClip";
constexpr const char* kAim = "HumanoidAim.AnimationClip";
constexpr const char* kRifleAim = "HumanoidRifleAimIdle.AnimationClip";
constexpr const char* kHold = "ResourceHold.AnimationClip";
constexpr const char* kMeleeIdle = "HumanoidMeleeIdle.AnimationClip";

// The settings too large to read inline are only named in the key list here; their contents are
// checked in the three tests that follow.
TEST(PlayerCharacterTableTest, ThePlayerHoldsExactlyItsValues) {
    CatalogueScope catalogue;
    // The keys are compared as a set, so their order here carries no meaning. Each of the 22 keys
    // is also read by some test in this file; a key added here should get a value check too, or
    // only its presence is covered.
    ExpectKeys(catalogue, kPlayer,
               {Config::DropAnimationName,
                Config::DropAnimationDelay,
                Config::DestroyDeathDelay,
                Config::InventoryEquipSettings,
                Config::SnapShotSettings,
                Config::DefaultActorAnimationSettings,
                Config::ColliderSettings,
                Config::RidgidBodySettings,
                Config::Speed,
                Config::TurnSpeed,
                Config::DamagableSettings,
                Config::AnimatorControllerName,
                Config::AnimatorAvatarName,
                Config::MovementSettings,
                Config::WieldedItemSettings,
                Config::WieldedItemTriggerSettings,
                Config::WieldedItemIdleSettings,
                Config::SpawnPosition,
                Config::SpawnRotation,
                Config::SpawnTransformPath,
                Config::CharacterControllerSettings,
                Config::AnimationGestureSettings});
    EXPECT_EQ(Read<std::string>(catalogue, kPlayer, Config::DropAnimationName), "Drop");
    // EXPECT_EQ compares floats exactly, so the f suffix matters: the double 2.3 is a different
    // number from the float 2.3f and would not match. Whole numbers such as -1 and 200 convert to
    // float without loss and need no suffix.
    EXPECT_EQ(Read<float>(catalogue, kPlayer, Config::DropAnimationDelay), 2.3f);
    EXPECT_EQ(Read<float>(catalogue, kPlayer, Config::DestroyDeathDelay), -1);
    EXPECT_EQ(Read<float>(catalogue, kPlayer, Config::Speed), 1);
    EXPECT_EQ(Read<float>(catalogue, kPlayer, Config::TurnSpeed), 200);
    EXPECT_EQ(Read<std::string>(catalogue, kPlayer, Config::AnimatorControllerName), "Animator.Animator");
    EXPECT_EQ(Read<std::string>(catalogue, kPlayer, Config::AnimatorAvatarName),
              "ScifiUnitActorAvatar.Avatar");
    EXPECT_EQ(Read<std::string>(catalogue, kPlayer, Config::SpawnTransformPath),
              "Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R");

    // The same sword key has a row in the three clip tables and in both placement tables below, so
    // a renamed key has to change in all of them together.
    ExpectOneSlot(Read<core::InventoryEquipSettings>(catalogue, kPlayer, Config::InventoryEquipSettings),
                  "Sword.weapon", "", -1);

    {
        // The trace lasts until the closing brace. The block keeps this label off failures from
        // the checks that come after it.
        SCOPED_TRACE("SnapShotSettings");
        // The scale is written as a quotient and worked out in float: 1.7 / 0.95 is about 1.7895,
        // and the one-argument vec3 puts it on all three axes. Typing the rounded decimal instead
        // would give a slightly different float.
        ExpectShot(Read<core::SnapShotSettings>(catalogue, kPlayer, Config::SnapShotSettings),
                   {.size = {128, 128},
                    .pivot = {0.5f, 0.5f},
                    .unitPerPixeles = 100,
                    .position = {0, -2.51f, 10},
                    .scale = glm::vec3(1.7f / 0.95f),
                    .rotation = {0, 180, 0}});
    }
    // The scope object is declared before this reference and so is destroyed after it, which keeps
    // the catalogue alive for as long as the record is being read.
    const auto& slotsOfRig =
        Read<core::DefaultActorAnimationSettings>(catalogue, kPlayer, Config::DefaultActorAnimationSettings);
    EXPECT_EQ(slotsOfRig.Idle, kIdle);
    EXPECT_EQ(slotsOfRig.Walk, "HumanoidWalk.AnimationClip");
    EXPECT_EQ(slotsOfRig.Run, "HumanoidRun.AnimationClip");
    EXPECT_EQ(slotsOfRig.Aim, kAim);
    EXPECT_EQ(slotsOfRig.Shoot, "HumanoidShoot.AnimationClip");
    EXPECT_EQ(slotsOfRig.Gesture, "HumanoidGesture.AnimationClip");
    // The unfilled slots are pinned as empty strings too, so giving the player one of these clips
    // has to be matched by a change here.
    EXPECT_EQ(slotsOfRig.Celebrate, "");
    EXPECT_EQ(slotsOfRig.Injured, "");
    EXPECT_EQ(slotsOfRig.Retreet, "");
    {
        SCOPED_TRACE("ColliderSettings");
        ExpectCollider(Read<core::ColliderSettings>(catalogue, kPlayer, Config::ColliderSettings),
                       {.center = {0, 0.93f, 0}, .radius = 0.25f, .height = 1.75f, .direction = 1});
    }
    {
        SCOPED_TRACE("RidgidBodySettings");
        // The constraints are given as a bare number that belongs to the player alone; the pickups
        // in the resource tests use a named constant instead.
        ExpectBody(Read<core::RigidBodySettings>(catalogue, kPlayer, Config::RidgidBodySettings),
                   {.mass = 3, .angularDrag = 0.5f, .gravity = true, .constraints = 116});
    }
    const auto& damagable = Read<core::DamagableSettings>(catalogue, kPlayer, Config::DamagableSettings);
    EXPECT_EQ(damagable.TakeDamageAudio, "bullet_impact_body_thump_07.AudioClip");
    // Health and shield are set through DamagableHealth and Shield, while the two DefaultMax
    // fields further down are expected to stay at 0. Filling a maximum from its current value, say
    // 15 for health, would fail this test.
    EXPECT_EQ(damagable.DamagableHealth, 15);
    EXPECT_EQ(damagable.HitParticle, "FX_HitRed.Particles");
    EXPECT_EQ(damagable.Shield, 30);
    EXPECT_EQ(damagable.DefaultTarget, "");
    EXPECT_TRUE(damagable.DamageWeightings.empty());
    EXPECT_EQ(damagable.DefaultMaxShield, 0);
    EXPECT_EQ(damagable.DefaultMaxHealth, 0);
    EXPECT_FALSE(damagable.PersistentHealth);
    EXPECT_EQ(damagable.DestroyedAudio, "");
    EXPECT_EQ(damagable.DestroyedParticleEffect, "");

    const auto& movement = Read<core::MovementSettings>(catalogue, kPlayer, Config::MovementSettings);
    // UnorderedElementsAre needs a one-to-one match, so a second override fails just as a missing
    // one does. The key of the pair is the same clip the rig holds in its Run slot above, which
    // means that renaming the run clip touches both checks.
    EXPECT_THAT(
        movement.AnimationOverride,
        UnorderedElementsAre(Pair("HumanoidRun.AnimationClip", "HumanoidRunStableRightHand.AnimationClip")));
    EXPECT_TRUE(movement.EnableWieldAnimation);
    EXPECT_EQ(movement.AvatarMask, "");
    EXPECT_THAT(movement.FootstepTerrainSoundOverrides,
                UnorderedElementsAre(Pair("Default", "footstep_concrete_run_15.AudioClip")));

    const auto& controller =
        Read<core::CharacterControllerSettings>(catalogue, kPlayer, Config::CharacterControllerSettings);
    EXPECT_EQ(controller.CharControllerSlopeLimit, 45);
    EXPECT_EQ(controller.CharControllerStepOffset, 0);
    // The small distances are compared exactly, with no tolerance, so the literals must be the
    // same floats the table holds.
    EXPECT_EQ(controller.CharControllerSkinWidth, 0.003f);
    EXPECT_EQ(controller.CharControllerMinMoveDistance, 0.001f);
    EXPECT_EQ(controller.CharControllerCenterOffset, glm::vec3(0));
}

// The three settings share one record type and differ only in their Config key. Reading the wrong
// key would therefore still compile and would show up only as mismatched rows.
TEST(PlayerCharacterTableTest, ThePlayersWieldedItemTablesHoldTheirRows) {
    CatalogueScope catalogue;
    // Wraps one clip name in a pin whose clip list has a single entry and whose second member
    // keeps its default. For example, one(kHold) expects just the hold clip. Rows that need more
    // than this write the pin out in full, as the sword does in the trigger table.
    const auto one = [](const char* clip) { return ClipsPin{{clip}}; };
    {
        SCOPED_TRACE("WieldedItemSettings");
        // This table and the trigger table cover the same 15 items. Twelve of them have the same
        // clip in both; the default weapon, the punch and the sword differ.
        ExpectClipTable(Read<core::WieldedItemSettings>(catalogue, kPlayer, Config::WieldedItemSettings),
                        {{"Default.weapon", one(kHold)},
                         {"Nitrogen.resource", one(kHold)},
                         {"Rifle.weapon", one(kRifleAim)},
                         {"ProtonCannon.weapon", one(kRifleAim)},
                         {"Pistol.weapon", one("HumanoidPistolAim.AnimationClip")},
                         {"BigHealthPack.resource", one(kAim)},
                         {"Default.resource", one(kHold)},
                         {"SmallHealthPack.resource", one(kIdle)},
                         {"RDX.explosive", one(kAim)},
                         {"RPG.weapon", one(kRifleAim)},
                         {"GrenadeLauncher.weapon", one(kRifleAim)},
                         {"Sniper.weapon", one(kRifleAim)},
                         {"Shotgun.weapon", one(kRifleAim)},
                         {"MeleePunch.weapon", one(kMeleeIdle)},
                         {"Sword.weapon", one(kMeleeIdle)}});
    }
    {
        SCOPED_TRACE("WieldedItemTriggerSettings");
        // Compared with the table above, the default weapon goes from the hold clip to the rifle
        // aim, the punch gets its own clip, and the sword gets five clips together with the name
        // "Attack" instead of one idle clip.
        ExpectClipTable(
            Read<core::WieldedItemSettings>(catalogue, kPlayer, Config::WieldedItemTriggerSettings),
            {{"Nitrogen.resource", one(kHold)},
             {"Rifle.weapon", one(kRifleAim)},
             {"ProtonCannon.weapon", one(kRifleAim)},
             {"Pistol.weapon", one("HumanoidPistolAim.AnimationClip")},
             {"BigHealthPack.resource", one(kAim)},
             {"Default.resource", one(kHold)},
             {"Default.weapon", one(kRifleAim)},
             {"SmallHealthPack.resource", one(kIdle)},
             {"RDX.explosive", one(kAim)},
             {"RPG.weapon", one(kRifleAim)},
             {"GrenadeLauncher.weapon", one(kRifleAim)},
             {"Sniper.weapon", one(kRifleAim)},
             {"Shotgun.weapon", one(kRifleAim)},
             {"MeleePunch.weapon", one("meleepunch.AnimationClip")},
             {"Sword.weapon",
              {{"FireAxeAttackOver.AnimationClip", "FireAxeAttackCombo.AnimationClip",
                "FireAxeAttackSide.AnimationClip", "FireAxeJumpAttack.AnimationClip",
                "FireAxeSpinAttack.AnimationClip"},
               "Attack"}}});
    }
    {
        SCOPED_TRACE("WieldedItemIdleSettings");
        // Only six weapons have a row here, and there are no resources or explosives. The pistol
        // keeps the same aim clip in all three tables, while the rifle, proton cannon and shotgun
        // swap their aim for a shared look clip.
        ExpectClipTable(Read<core::WieldedItemSettings>(catalogue, kPlayer, Config::WieldedItemIdleSettings),
                        {{"Default.weapon", one(kIdle)},
                         {"Sword.weapon", one(kMeleeIdle)},
                         {"Rifle.weapon", one("HumanoidRifleIdleLook.AnimationClip")},
                         {"ProtonCannon.weapon", one("HumanoidRifleIdleLook.AnimationClip")},
                         {"Shotgun.weapon", one("HumanoidRifleIdleLook.AnimationClip")},
                         {"Pistol.weapon", one("HumanoidPistolAim.AnimationClip")}});
    }
}

// Position and rotation live in two separate maps joined only by the item key. Both hold the same
// 13 keys, so an item added to one needs a row in the other to keep them paired.
TEST(PlayerCharacterTableTest, ThePlayersHoldPlacementHoldsItsRows) {
    CatalogueScope catalogue;
    using Row = std::pair<std::string, glm::vec3>;
    // The rifle pair serves the rifle, proton cannon and shotgun; the heavy pair serves the RPG,
    // grenade launcher, sniper and the two energy weapons. Editing one of these values moves the
    // expectation for its whole group, so an item that departs from its group needs its own
    // literal.
    const glm::vec3 rifleAt{0.013f, 0.0039f, -0.0017f};
    const glm::vec3 rifleTurn{0, 85.00001f, -83.46201f};
    const glm::vec3 heavyAt{0, 0.12f, 0.02f};
    const glm::vec3 heavyTurn{-85, 40, 30};
    using Placement = std::map<std::string, glm::vec3>;
    {
        SCOPED_TRACE("SpawnPosition");
        ExpectVectorMap(Read<Placement>(catalogue, kPlayer, Config::SpawnPosition),
                        {Row{"Default.weapon", {0.119f, 0.008f, -0.221f}},
                         {"Sword.weapon", {0.0107f, 0.0016f, -0.0046f}},
                         {"Pistol.weapon", {0.0128f, 0.0048f, -0.0016f}},
                         {"Rifle.weapon", rifleAt},
                         {"ProtonCannon.weapon", rifleAt},
                         {"RPG.weapon", heavyAt},
                         {"Shotgun.weapon", rifleAt},
                         {"GrenadeLauncher.weapon", heavyAt},
                         {"Sniper.weapon", heavyAt},
                         {"Energy.weapon", heavyAt},
                         {"Metal.resource", {7.9f, 8.9f, 4.337055f}},
                         {"SmallHealthPack.resource", {-0.03f, 0.1f, 0.05f}},
                         {"EnergyTwo.weapon", heavyAt}});
    }
    SCOPED_TRACE("SpawnRotation");
    // The small health pack has the default weapon's rotation but not its position, so the two
    // rows agree only in this map.
    ExpectVectorMap(Read<Placement>(catalogue, kPlayer, Config::SpawnRotation),
                    {Row{"Default.weapon", {-65, 195, -95}},
                     {"Sword.weapon", {-99.96f, 0, 0}},
                     {"Pistol.weapon", {-19.352f, 70.972f, -95.23701f}},
                     {"Rifle.weapon", rifleTurn},
                     {"ProtonCannon.weapon", rifleTurn},
                     {"RPG.weapon", heavyTurn},
                     {"Shotgun.weapon", rifleTurn},
                     {"GrenadeLauncher.weapon", heavyTurn},
                     {"Sniper.weapon", heavyTurn},
                     {"Energy.weapon", heavyTurn},
                     {"Metal.resource", {149.182f, 102.69f, -10.6f}},
                     {"SmallHealthPack.resource", {-65, 195, -95}},
                     {"EnergyTwo.weapon", heavyTurn}});
}

// The size check and the key check together prove that "Unsuspecting" is the only state with
// gestures.
TEST(PlayerCharacterTableTest, ThePlayerGesturesOnlyWhenUnsuspecting) {
    CatalogueScope catalogue;
    const auto& gestures =
        Read<core::AnimationGestureSettings>(catalogue, kPlayer, Config::AnimationGestureSettings);
    EXPECT_EQ(gestures.AvatarMask, "UpperBodyAvatar");
    // These two checks are ASSERTs because the loop depends on them: without the key, at() would
    // throw, whereas a failed ASSERT ends the test with a readable message.
    ASSERT_EQ(gestures.AnimationOverride.size(), 1u);
    ASSERT_TRUE(gestures.AnimationOverride.contains("Unsuspecting"));
    std::vector<std::string> clips;
    // The loop gathers the clip names for one comparison at the end and checks the remaining
    // fields on the way. The clip name is streamed into each message, since the trace-free loop
    // would not otherwise tell which entry failed.
    for (const auto& setting : gestures.AnimationOverride.at("Unsuspecting")) {
        clips.push_back(setting.AnimationName);
        EXPECT_EQ(setting.SoundEffect, "") << setting.AnimationName;
        EXPECT_EQ(setting.AnimationTrigger, "Shoot") << setting.AnimationName;
        EXPECT_TRUE(setting.Dialogs.empty()) << setting.AnimationName;
    }
    // Comparing vectors checks order and length as well as names. It also covers an empty list,
    // for which the loop would run no checks at all: zero names do not equal these five.
    EXPECT_EQ(clips, (std::vector<std::string>{
                         "HumanoidRaiseRightArm.AnimationClip", "humanoid_victory.AnimationClip",
                         "HumanoidPointLeftHand.AnimationClip", "HumanoidLookBehind.AnimationClip",
                         "HumanoidIdleKickLegs.AnimationClip"}));
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
