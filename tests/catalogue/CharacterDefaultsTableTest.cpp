// The two character bases and the shooting controllers, value by value as the content tables give
// them. The bases are never registered: they are built here under a key of their own.

#include "TablePins.h"

#include "catalogue/CharacterValues.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/AgentSettings.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/DefaultActorAnimationSettings.h"
#include "core/settings/InventoryEquipSettings.h"
#include "core/settings/MovementSettings.h"
#include "core/settings/PlayerControllerSettings.h"
#include "core/settings/SphereColliderSettings.h"

#include <gmock/gmock.h>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Pins the default values of two character builders and of two shooting controllers, so that a
// changed default shows up as a failed test. The tests build a character under a probe key,
// compare the set of keys it holds, then read the values one setting at a time. Values common to
// both characters sit in shared helpers and one shared key set, to which the enemy test adds its
// own. The controllers are read by key through a catalogue scope instead. The tests share only
// constants, so they can run in any order.
constexpr const char* kIdle = "HumanoidIdle.AnimationClip";
constexpr const char* kAim = "HumanoidAim.AnimationClip";
constexpr const char* kRifleAim = "HumanoidRifleAimIdle.AnimationClip";
constexpr const char* kHold = "ResourceHold.AnimationClip";
constexpr const char* kMeleeIdle = "HumanoidMeleeIdle.AnimationClip";
constexpr const char* kPistolAim = "HumanoidPistolAim.AnimationClip";

// The target is a parameter because it is the one damage value that differs between the two bases;
// the rest must match for both. A base that gets a different health or impact sound therefore
// needs its own expectation here.
void ExpectDamagable(const core::DamagableSettings& d, const char* target) {
    EXPECT_EQ(d.TakeDamageAudio, "bullet_impact_body_flesh_08.AudioClip");
    EXPECT_EQ(d.DamagableHealth, 100);
    EXPECT_EQ(d.HitParticle, "FX_HitBlue.Particles");
    EXPECT_EQ(d.DefaultTarget, target);
    EXPECT_EQ(d.Shield, 0);
    // Neither base weights hits by body part. The characters with the standard health record do
    // carry weightings, and those are pinned with the characters.
    EXPECT_TRUE(d.DamageWeightings.empty());
    EXPECT_FALSE(d.PersistentHealth);
    EXPECT_EQ(d.DestroyedAudio, "");
    EXPECT_EQ(d.DestroyedParticleEffect, "");
    // These two default maxima stay at 0 although DamagableHealth is 100, so the starting health
    // is not mirrored in them.
    EXPECT_EQ(d.DefaultMaxShield, 0);
    EXPECT_EQ(d.DefaultMaxHealth, 0);
}

// The first base's values, which the enemy base keeps but for the body, target and avatar.
void ExpectFirstBase(const core::IPrefabConfiguration& c) {
    EXPECT_EQ(Read<float>(c, Config::Radius), 10);
    EXPECT_EQ(Read<std::int32_t>(c, Config::LayerMask), 10);
    EXPECT_EQ(Read<std::string>(c, Config::AnimatorControllerName), "Animator.Animator");
    EXPECT_EQ(Read<float>(c, Config::DestroyDeathDelay), 3);
    const auto& slots = Read<core::DefaultActorAnimationSettings>(c, Config::DefaultActorAnimationSettings);
    EXPECT_EQ(slots.Idle, kIdle);
    EXPECT_EQ(slots.Walk, "HumanoidWalk.AnimationClip");
    EXPECT_EQ(slots.Run, "HumanoidRun.AnimationClip");
    EXPECT_EQ(slots.Aim, kAim);
    EXPECT_EQ(slots.Shoot, "HumanoidShoot.AnimationClip");
    EXPECT_EQ(slots.Gesture, "HumanoidGesture.AnimationClip");
    // The last three slots are expected to exist and be empty. Giving one of them a clip changes
    // both bases, since the two tests call this helper.
    EXPECT_EQ(slots.Celebrate, "");
    EXPECT_EQ(slots.Injured, "");
    EXPECT_EQ(slots.Retreet, "");
    const auto& sphere = Read<core::SphereColliderSettings>(c, Config::SphereColliderSettings);
    EXPECT_EQ(sphere.ColliderCenter, glm::vec3(0));
    EXPECT_EQ(sphere.ColliderRadius, 1);
    EXPECT_TRUE(sphere.IsTrigger);
    {
        // The braces end this trace with the block. Without them its label would also be attached
        // to failures in the spawn path and snapshot checks below.
        SCOPED_TRACE("RidgidBodySettings");
        ExpectBody(Read<core::RigidBodySettings>(c, Config::RidgidBodySettings),
                   {.mass = 100, .angularDrag = 0.5f, .gravity = true, .constraints = 116});
    }
    EXPECT_EQ(Read<std::string>(c, Config::SpawnTransformPath),
              "Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R");
    // No block is needed here because the trace covers only the last check and ends with the
    // function.
    SCOPED_TRACE("SnapShotSettings");
    ExpectShot(Read<core::SnapShotSettings>(c, Config::SnapShotSettings), {.size = {128, 128},
                                                                           .pivot = {0.5f, 0.5f},
                                                                           .unitPerPixeles = 100,
                                                                           .position = {0, -2.51f, 10},
                                                                           .scale = {1.7f, 1.7f, 1.7f},
                                                                           .rotation = {0, 180, 0}});
}

// The eleven keys of the first base. AnimatorAvatarName and DamagableSettings belong here although
// ExpectFirstBase does not read them: both bases hold these keys, but with different values.
const std::set<Config> kFirstBaseKeys = {Config::Radius,
                                         Config::LayerMask,
                                         Config::AnimatorControllerName,
                                         Config::AnimatorAvatarName,
                                         Config::DestroyDeathDelay,
                                         Config::DamagableSettings,
                                         Config::DefaultActorAnimationSettings,
                                         Config::SphereColliderSettings,
                                         Config::RidgidBodySettings,
                                         Config::SpawnTransformPath,
                                         Config::SnapShotSettings};

// Checks the keys first, then the values shared with the enemy base, and last the two settings
// whose values are particular to this base.
TEST(CharacterDefaultsTableTest, TheFirstBaseHoldsItsTable) {
    const auto base = CommonUnitActor("Probe.unitActor");
    ExpectKeys(*base, kFirstBaseKeys);
    ExpectFirstBase(*base);
    // Read outside ExpectFirstBase because the enemy base holds ScifiUnitActorAvatar.Avatar under
    // the same key.
    EXPECT_EQ(Read<std::string>(*base, Config::AnimatorAvatarName), "EnemyUnitActorAvatar.Avatar");
    SCOPED_TRACE("DamagableSettings");
    // This path starts with Character/, while the enemy's starts at Root/. The two are otherwise
    // the same, so a mix-up between the bases shows only in that prefix.
    ExpectDamagable(Read<core::DamagableSettings>(*base, Config::DamagableSettings),
                    "Character/Root/Hips/Spine_01/Spine_02/Spine_03");
}

// Runs the first base's checks again on the enemy, then pins what the enemy changes or adds. The
// wielded item tables, hold placement and gestures are long enough to have tests of their own
// below; here only their keys are checked.
TEST(CharacterDefaultsTableTest, TheEnemyBaseHoldsItsTable) {
    const auto enemy = CommonEnemyUnitActor("Probe.unitActor");
    // A copy, because the shared set is const and the first base's test needs it without the
    // additions.
    std::set<Config> keys = kFirstBaseKeys;
    // Ten more keys, which brings the enemy to 21. A setting newly added to the enemy base belongs
    // in this list, and its value in one of the enemy tests.
    keys.insert({Config::InventoryEquipSettings, Config::ColliderSettings, Config::AgentSettings,
                 Config::MovementSettings, Config::WieldedItemSettings, Config::WieldedItemTriggerSettings,
                 Config::WieldedItemIdleSettings, Config::SpawnPosition, Config::SpawnRotation,
                 Config::AnimationGestureSettings});
    ExpectKeys(*enemy, keys);
    ExpectFirstBase(*enemy);
    EXPECT_EQ(Read<std::string>(*enemy, Config::AnimatorAvatarName), "ScifiUnitActorAvatar.Avatar");
    {
        SCOPED_TRACE("DamagableSettings");
        ExpectDamagable(Read<core::DamagableSettings>(*enemy, Config::DamagableSettings),
                        "Root/Hips/Spine_01/Spine_02/Spine_03");
    }
    // The enemy's one slot holds a melee weapon, so its ordnance name is empty, yet it still
    // carries a count of 2000.
    ExpectOneSlot(Read<core::InventoryEquipSettings>(*enemy, Config::InventoryEquipSettings),
                  "MeleePunch.weapon", "", 2000);
    {
        SCOPED_TRACE("ColliderSettings");
        ExpectCollider(Read<core::ColliderSettings>(*enemy, Config::ColliderSettings),
                       {.center = {0, 1, 0}, .radius = 0.26f, .height = 1.9f, .direction = 1});
    }

    const auto& agent = Read<core::AgentSettings>(*enemy, Config::AgentSettings);
    EXPECT_EQ(agent.Speed, 1);
    EXPECT_EQ(agent.TurnSpeed, 1);
    EXPECT_EQ(agent.AngularSpeed, 0);
    EXPECT_EQ(agent.SpeedAcceleration, 0);
    // EXPECT_EQ compares exactly, so the f suffix matters: a float holding 0.18 widens to a double
    // that is not equal to the literal 0.18. The whole numbers around it have exact float values
    // and need no suffix.
    EXPECT_EQ(agent.StoppingDistance, 0.18f);
    EXPECT_EQ(agent.AgentTypeID, 0);
    EXPECT_EQ(agent.RunSpeed, 1.2f);
    EXPECT_EQ(agent.WalkSpeed, 0.8f);
    EXPECT_EQ(agent.AlertRadius, 7);
    EXPECT_EQ(agent.RageRadius, 3);
    EXPECT_EQ(agent.DefaultAttackRange, 5);
    EXPECT_EQ(agent.InjuryRetreatThreshold, 20);
    EXPECT_EQ(agent.AnimationRunSpeed, 1.5f);
    EXPECT_EQ(agent.AnimationWalkSpeed, 0.4f);
    EXPECT_EQ(agent.AgentRadius, 1);
    EXPECT_EQ(agent.ReactionTime, 1);
    EXPECT_EQ(agent.BaseOffset, -0.1f);
    EXPECT_EQ(agent.InteractionRadius, 3);
    EXPECT_EQ(agent.NeutralInteractionRadius, 4);

    const auto& movement = Read<core::MovementSettings>(*enemy, Config::MovementSettings);
    // The matcher wants exactly these two pairs in whatever order the container yields them. Walk
    // and run each map to themselves, so the entries are present but replace no clip with another.
    EXPECT_THAT(movement.AnimationOverride,
                UnorderedElementsAre(Pair("HumanoidWalk.AnimationClip", "HumanoidWalk.AnimationClip"),
                                     Pair("HumanoidRun.AnimationClip", "HumanoidRun.AnimationClip")));
    EXPECT_TRUE(movement.EnableWieldAnimation);
    EXPECT_EQ(movement.AvatarMask, "");
    EXPECT_THAT(movement.FootstepTerrainSoundOverrides,
                UnorderedElementsAre(Pair("Default", "footstep_dirt_walk_run_03.AudioClip")));
}

// Pins three tables of the same type, WieldedItemSettings, each held under its own configuration
// key. Reading one under another's key would still compile, so the trace names are what tell a
// failure in one table from a failure in the next.
TEST(CharacterDefaultsTableTest, TheEnemyWieldedItemTablesHoldTheirRows) {
    const auto enemy = CommonEnemyUnitActor("Probe.unitActor");
    // Wraps a single clip name in a ClipsPin and leaves its other member at the default. Only the
    // sword's trigger row fills both members and is written out in full.
    const auto one = [](const char* clip) { return ClipsPin{{clip}}; };
    {
        SCOPED_TRACE("WieldedItemSettings");
        ExpectClipTable(Read<core::WieldedItemSettings>(*enemy, Config::WieldedItemSettings),
                        {{"Default.weapon", one(kHold)},
                         {"Nitrogen.resource", one(kHold)},
                         {"Rifle.weapon", one(kRifleAim)},
                         {"ProtonCannon.weapon", one(kRifleAim)},
                         {"SlowRifle.weapon", one(kRifleAim)},
                         {"Pistol.weapon", one(kPistolAim)},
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
        // The same sixteen items as in the table above, and thirteen of them keep their clip. The
        // differences are Default.weapon, which goes from the hold clip to the rifle aim,
        // MeleePunch.weapon, which gets a punch clip, and Sword.weapon, which gets five attack
        // clips and the name Attack.
        ExpectClipTable(Read<core::WieldedItemSettings>(*enemy, Config::WieldedItemTriggerSettings),
                        {{"Nitrogen.resource", one(kHold)},
                         {"Rifle.weapon", one(kRifleAim)},
                         {"SlowRifle.weapon", one(kRifleAim)},
                         {"ProtonCannon.weapon", one(kRifleAim)},
                         {"Pistol.weapon", one(kPistolAim)},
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
    SCOPED_TRACE("WieldedItemIdleSettings");
    // Only six rows, all weapons. Default.weapon uses the plain idle clip here instead of the hold
    // clip, and the other five repeat their clip from WieldedItemSettings. MeleePunch.weapon has
    // no row of its own.
    ExpectClipTable(Read<core::WieldedItemSettings>(*enemy, Config::WieldedItemIdleSettings),
                    {{"Default.weapon", one(kIdle)},
                     {"Sword.weapon", one(kMeleeIdle)},
                     {"Rifle.weapon", one(kRifleAim)},
                     {"SlowRifle.weapon", one(kRifleAim)},
                     {"Shotgun.weapon", one(kRifleAim)},
                     {"Pistol.weapon", one(kPistolAim)}});
}

// Position and rotation are two separate maps keyed by item name. Both hold the same thirteen
// names, so an item added to one should get a row in the other and in both lists here.
TEST(CharacterDefaultsTableTest, TheEnemyHoldPlacementHoldsItsRows) {
    const auto enemy = CommonEnemyUnitActor("Probe.unitActor");
    using Row = std::pair<std::string, glm::vec3>;
    using Placement = std::map<std::string, glm::vec3>;
    // Shared by Rifle, SlowRifle and Shotgun, in both maps. The heavy pair below serves RPG,
    // GrenadeLauncher, Sniper, Energy and EnergyTwo. If one weapon of a group gets its own
    // placement, write its vector in its row and leave the shared constant alone.
    const glm::vec3 rifleAt{0.013f, 0.0039f, -0.0017f};
    const glm::vec3 rifleTurn{0, 85.00001f, -83.46201f};
    const glm::vec3 heavyAt{0, 0.12f, 0.02f};
    const glm::vec3 heavyTurn{-85, 40, 30};
    {
        SCOPED_TRACE("SpawnPosition");
        ExpectVectorMap(Read<Placement>(*enemy, Config::SpawnPosition),
                        {Row{"Default.weapon", {0.119f, 0.008f, -0.221f}},
                         {"Sword.weapon", {0.0128f, -0.0007f, -0.0236f}},
                         {"Pistol.weapon", {0.0128f, 0.0048f, -0.0016f}},
                         {"Rifle.weapon", rifleAt},
                         {"SlowRifle.weapon", rifleAt},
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
    // SmallHealthPack.resource has the same rotation as Default.weapon but a position of its own,
    // so its row cannot be dropped as a copy of the default.
    ExpectVectorMap(Read<Placement>(*enemy, Config::SpawnRotation),
                    {Row{"Default.weapon", {-65, 195, -95}},
                     {"Sword.weapon", {-153.074f, -91.28f, 79.953f}},
                     {"Pistol.weapon", {-19.352f, 70.972f, -95.23701f}},
                     {"Rifle.weapon", rifleTurn},
                     {"SlowRifle.weapon", rifleTurn},
                     {"RPG.weapon", heavyTurn},
                     {"Shotgun.weapon", rifleTurn},
                     {"GrenadeLauncher.weapon", heavyTurn},
                     {"Sniper.weapon", heavyTurn},
                     {"Energy.weapon", heavyTurn},
                     {"Metal.resource", {149.182f, 102.69f, -10.6f}},
                     {"SmallHealthPack.resource", {-65, 195, -95}},
                     {"EnergyTwo.weapon", heavyTurn}});
}

// Compares the clip names state by state, then looks at the sounds and dialog lines of the idle
// states, which the clip comparison does not cover.
TEST(CharacterDefaultsTableTest, TheEnemyGesturesHoldTheirRows) {
    const auto enemy = CommonEnemyUnitActor("Probe.unitActor");
    const auto& gestures = Read<core::AnimationGestureSettings>(*enemy, Config::AnimationGestureSettings);
    EXPECT_EQ(gestures.AvatarMask, "UpperBodyAvatar");
    // Collects the clip names of one state in order. It looks the state up with find, so a missing
    // state is reported by name and yields an empty list, and the remaining states are still
    // checked.
    const auto clips = [&](const char* state) {
        std::vector<std::string> names;
        const auto found = gestures.AnimationOverride.find(state);
        if (found == gestures.AnimationOverride.end()) {
            // The non-fatal form is needed because a fatal assertion returns without a value,
            // which a lambda returning a vector cannot do.
            ADD_FAILURE() << "no gesture for " << state;
            return names;
        }
        for (const auto& setting : found->second) names.push_back(setting.AnimationName);
        return names;
    };
    const std::vector<std::string> transitions(3, "HumanoidIdleTransition.AnimationClip");
    // Three transition states, Attacking and three idle states make seven. The lookups below visit
    // only states they name, so this count is what catches an extra one.
    EXPECT_EQ(gestures.AnimationOverride.size(), 7u);
    EXPECT_EQ(clips("Unsuspecting"), transitions);
    EXPECT_EQ(clips("Raging"), transitions);
    EXPECT_EQ(clips("Alert"), transitions);
    // One setting with an empty clip name, which is not the same as no setting: an empty list has
    // size 0 and would fail this comparison.
    EXPECT_EQ(clips("Attacking"), std::vector<std::string>{""});
    for (const char* state : {"Idle", "IdleReceptive", "IdleNeutral"}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(clips(state), std::vector<std::string>{kIdle});
    }
    // The call to at throws if the state or its first setting is absent, so the test ends here
    // rather than reading past the end of a list.
    const auto& neutral = gestures.AnimationOverride.at("IdleNeutral").at(0);
    EXPECT_EQ(neutral.SoundEffect, "");
    // The number of lines is pinned but not their wording. Each needs only some text and no
    // actions, so rewording a line does not break the test.
    ASSERT_EQ(neutral.Dialogs.size(), 6u);
    for (const auto& line : neutral.Dialogs) {
        EXPECT_FALSE(line.Dialog.empty());
        EXPECT_TRUE(line.Actions.empty()) << line.Dialog;
    }
    EXPECT_EQ(gestures.AnimationOverride.at("Idle").at(0).SoundEffect, "");
    EXPECT_EQ(gestures.AnimationOverride.at("IdleReceptive").at(0).SoundEffect, "");
}

// Unlike the bases, the two controllers are looked up by key in a catalogue scope. Speed and angle
// are common to both, so the rows carry only what differs, the layers and the automatic shooting.
TEST(CharacterDefaultsTableTest, TheShootingControllersHoldTheirRows) {
    CatalogueScope catalogue;
    const struct {
        const char* key;
        std::vector<std::int32_t> layers;
        bool autoShoot;
    } rows[] = {{"AutoShoot.playerController", {17, 16}, false}, {"EnemyShoot.playerController", {19}, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // PlayerControllerSettings is the only key listed for a controller; none of the character
        // settings are expected on it.
        ExpectKeys(catalogue, row.key, {Config::PlayerControllerSettings});
        const auto& c =
            Read<core::PlayerControllerSettings>(catalogue, row.key, Config::PlayerControllerSettings);
        EXPECT_EQ(c.RotationSpeed, 10);
        EXPECT_EQ(c.AngleTreshHold, 110);
        // The order of the layers counts: a controller holding 16, 17 would not match the row's
        // 17, 16.
        EXPECT_EQ(c.Layers, row.layers);
        // Despite its key, AutoShoot.playerController has this switched off, and
        // EnemyShoot.playerController is the one that has it on.
        EXPECT_EQ(c.AutoShootEnabled, row.autoShoot);
    }
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
