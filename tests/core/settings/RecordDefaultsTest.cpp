// New records carry the defaults the game relies on; everything else starts at zero or empty.

#include "core/levels/CompositeObjectiveStatus.h"
#include "core/levels/InteractiveObjectiveStatus.h"
#include "core/levels/Level.h"
#include "core/levels/LevelProgress.h"
#include "core/levels/WaveObjectiveStatus.h"
#include "core/prefabs/GamePrefabTypeName.h"
#include "core/saves/SlotData.h"
#include "core/settings/AgentSettings.h"
#include "core/settings/AnimationSetting.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/GameEvents.h"
#include "core/settings/GameSettings.h"
#include "core/settings/InteractionSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/RigidBodySettings.h"
#include "core/settings/SnapShotSettings.h"
#include "core/settings/StyleSetting.h"
#include "core/settings/WeaponSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnwell::core {
namespace {

// Covers the few settings whose default is not zero or empty, next to neighbours that are. A scale
// of 0 would make things vanish and 0 instances would mean no projectile, so these defaults matter
// to data that leaves the field out.
TEST(RecordDefaultsTest, SettingsRecordsStartAtZeroExceptTheirGivenDefaults) {
    const WeaponSettings weapon;
    EXPECT_FLOAT_EQ(weapon.BigGestureEffectScale, 1.0f);
    EXPECT_FLOAT_EQ(weapon.Choke, 0.0f);
    EXPECT_EQ(weapon.MagazineSize, 0);
    EXPECT_FALSE(weapon.IsMelee);
    EXPECT_TRUE(weapon.WeaponName.empty());
    EXPECT_TRUE(weapon.FirePositions.empty());

    EXPECT_EQ(ProjectileSettings().Instances, 1);
    EXPECT_FLOAT_EQ(ProjectileSettings().Speed, 0.0f);

    const SnapShotSettings snapshot;
    EXPECT_FLOAT_EQ(snapshot.UnitPerPixeles, 600.0f);
    EXPECT_EQ(snapshot.Scale, glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(snapshot.CameraSize, 1.0f);
    EXPECT_EQ(snapshot.Position, glm::vec3(0.0f));
    EXPECT_EQ(snapshot.Size, glm::vec2(0.0f));
    EXPECT_FALSE(snapshot.DebugMode);

    const AgentSettings agent;
    EXPECT_FLOAT_EQ(agent.NeutralInteractionRadius, 0.0f);
    EXPECT_EQ(agent.AgentTypeID, 0);
    EXPECT_FALSE(DamagableSettings().DisplaySettings.has_value()) << "unset means the built-in placement";

    const AnimationSetting gesture;
    // The only text here that doesn't start empty: a gesture with no trigger of its own uses this
    // one.
    EXPECT_EQ(gesture.AnimationTrigger, "Shoot");
    EXPECT_TRUE(gesture.Dialogs.empty());

    const StyleSetting style;
    // These four are optionals joined by ||, so a single one with a value is enough to fail the
    // check.
    EXPECT_FALSE(style.BackgroundOpacity || style.NameColor || style.DescriptionColor || style.MessageColor);
    EXPECT_EQ(style.MessageAlignment, TextAlignment::Left);
}

TEST(RecordDefaultsTest, OptionalPartsStartAsNoneAndMapsKeepTheirStoredOrder) {
    const InteractionSettings interaction;
    EXPECT_FALSE(interaction.Interaction.has_value());
    EXPECT_FALSE(interaction.CompletedInteraction.has_value()) << "four characters have none";

    DamagableSettings damagable;
    // Head and Body tie at 2.0, so their stored order decides. A container sorted by key would put
    // Arm in front and lose that order.
    damagable.DamageWeightings = {{"Head", 2.0f}, {"Body", 2.0f}, {"Arm", 0.5f}};
    EXPECT_EQ(damagable.DamageWeightings.front().first, "Head") << "ties go to the zone stored first";
}

TEST(RecordDefaultsTest, AValueThatNamesNoTemplateKindIsRefused) {
    EXPECT_EQ(GamePrefabTypeName(GamePrefabType::Collectable), "Collectable");
    // Tries the count itself, a number far above it and a negative one. A cast can produce any of
    // these, so the lookup has to check both ends of its range.
    for (const int bad : {GamePrefabTypeCount, 99, -1}) {
        // The cast to void discards the returned name, as only the exception matters.
        EXPECT_THROW((void)GamePrefabTypeName(static_cast<GamePrefabType>(bad)), std::out_of_range) << bad;
    }
}

TEST(RecordDefaultsTest, RigidBodyConstraintBitsFreezeTheNamedAxes) {
    // Each axis has its own bit, so flags combine with |. Rotation X and Z give 80, which is 16 +
    // 64. Adding rotation Y and positions X and Z brings in 2 + 8 + 32 = 42, for 122 in total;
    // position Y is left out, so the body can still move up and down.
    constexpr auto rotationXZ = RigidBodySettings::FreezeRotationX | RigidBodySettings::FreezeRotationZ;
    EXPECT_EQ(rotationXZ, 80);
    EXPECT_EQ(RigidBodySettings::FreezePositionX | RigidBodySettings::FreezePositionZ |
                  RigidBodySettings::FreezeRotationX | RigidBodySettings::FreezeRotationY |
                  RigidBodySettings::FreezeRotationZ,
              122);
}

TEST(RecordDefaultsTest, GameSettingsWithoutTheGameConfiguration) {
    // Read before the test changes anything, both to check that the flag starts as false and to
    // put it back at the end.
    const bool was = GameSettings::IsDebug();
    const GameSettings settings;
    EXPECT_EQ(settings.NavigationAdFrequency, 0);
    EXPECT_TRUE(settings.FeedbackText.empty());
    EXPECT_TRUE(settings.Achievements.empty());
    EXPECT_FALSE(settings.CachePrefabs.has_value());
    EXPECT_EQ(settings.DefaultBannerPosition, BannerPosition::Center);
    EXPECT_FALSE(was);

    // The flag is set through the class and read through a new object. It outlives this test, so
    // without the reset below later tests in the same process would run with debug on.
    GameSettings::SetIsDebug(true);
    const GameSettings other;
    EXPECT_TRUE(other.IsDebug()) << "the flag is one for the whole process";
    GameSettings::SetIsDebug(was);
}

TEST(RecordDefaultsTest, ProgressAndObjectiveStatuses) {
    const LevelProgress progress;
    EXPECT_FALSE(progress.IsCompleted());
    EXPECT_EQ(progress.bestCompletionTime, "00:00");
    EXPECT_EQ(progress.Objective, nullptr);
    EXPECT_FALSE(progress.Objectives.has_value());
    EXPECT_EQ(progress.starsAwarded, 0);

    LevelProgress blank;
    // An empty date text counts as not completed, just like a date that was never set. Only real
    // date text, as written by DateText, makes the level completed.
    blank.lastCompletedOn = "";
    EXPECT_FALSE(blank.IsCompleted());
    blank.lastCompletedOn = LevelProgress::DateText(DateTime::UtcNow());
    EXPECT_TRUE(blank.IsCompleted());

    const WaveObjectiveStatus wave;
    EXPECT_EQ(wave.CurrentWaveNumber(), 0);
    // Joined by ||, so any one flag that starts as true fails the check.
    EXPECT_FALSE(wave.IsComplete() || wave.IsFailed() || wave.WaveActive() || wave.WaveStartActive());
    EXPECT_EQ(wave.Status(), nullptr);

    InteractiveObjectiveStatus interactive;
    // Marking the objective complete sets that flag alone. It fills in neither the id nor the
    // completion time, so code that needs the time must set it separately.
    interactive.SetIsComplete(true);
    EXPECT_TRUE(interactive.Id().empty()) << "the objective is found by its key, not by Id";
    EXPECT_TRUE(interactive.CompletedOn().IsZero());
    EXPECT_EQ(interactive.ObjectiveCompletionType(), ObjectiveType::Destroy);
    EXPECT_TRUE(CompositeObjectiveStatus().Id().empty());
}

TEST(RecordDefaultsTest, NewLevelHasItsOwnOffsets) {
    // Not const, because an offset is changed further down. The braces and empty strings stand for
    // empty grids and texts, so what is read next comes from the level's own defaults.
    Level level({}, {}, {}, {}, std::nullopt, {}, "", "");
    // Cell size and actor scale are the two that don't start at zero. The cell is flat, 0.3 by 0.3
    // with no depth.
    EXPECT_EQ(level.GridCellSize(), (Offset{0.3f, 0.3f, 0.0f}));
    EXPECT_EQ(level.UnitActorScale(), (Offset{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(level.TerrainOffset(), Offset{});
    EXPECT_EQ(level.ObjectOffset(), Offset{});
    EXPECT_EQ(level.UnitActorOffset(), Offset{});
    EXPECT_EQ(level.OrderIndex(), 0);
    EXPECT_FALSE(level.IsMultiplayer());
    EXPECT_TRUE(level.Music().empty());

    // Changes one offset only. Had the zero offsets shared a single record, the object offset
    // would now read 1, 2, 3 as well.
    level.SetTerrainOffset(Offset{1, 2, 3});
    EXPECT_EQ(level.ObjectOffset(), Offset{}) << "each offset is a record of its own";
}

TEST(RecordDefaultsTest, EmptyRecordsHoldNothing) {
    const GameEvents events;
    // The effects are optionals, so "none configured" can be told apart from an effect with empty
    // fields.
    EXPECT_FALSE(events.UIElementVerbEffect.has_value());
    EXPECT_FALSE(events.UIElementVerbHighlight.has_value());
    const SlotData slot;
    EXPECT_TRUE(slot.PrefabName().empty());
    EXPECT_TRUE(slot.MetaData().empty());
}

}  // namespace
}  // namespace tarnwell::core
