// The objective configurations, value by value as the content tables give them.

#include "TablePins.h"

#include "catalogue/CatalogueTable.h"
#include "core/levels/ObjectiveSettings.h"
#include "core/levels/WaveObjectiveSettings.h"
#include "core/levels/WaveObjectiveSettingsFactory.h"

#include <gmock/gmock.h>

#include <optional>

namespace tarnwell::catalogue::testing {
namespace {

using namespace std::chrono_literals;
using core::Config;
using core::ObjectiveType;

// Pins the objectives of the catalogue in three groups. Interactive objectives are compared with a
// table of rows, and the registered wave objective with the output of the wave factory. Objectives
// that the provider does not find by key are built by class name through Unregistered, then
// compared by the same ExpectWaves helper. Expected waves are either written out with Wave or
// generated by the factory. This collider check is shared by the tests of the registered
// objectives, which all have the same unit-sized box.
void ExpectObjectiveCollider(const CatalogueScope& catalogue, const char* key) {
    SCOPED_TRACE("ColliderSettings");
    ExpectCollider(Read<core::ColliderSettings>(catalogue, key, Config::ColliderSettings),
                   {.size = {1, 1, 1}});
}

// Describes one objective with a character. The optional parts have defaults that mean absence,
// and the test turns each of them into a check that the setting is missing.
struct InteractiveRow {
    const char* key;
    const char* id;
    const char* character;
    ObjectiveType type;
    // Null stands for an objective that can start the chain, for which the dependency list must be
    // empty.
    const char* dependency = nullptr;
    // Null means that the reward map must have no value at all. span is then not looked at, so a
    // row without a reward can leave it out.
    const char* reward = nullptr;
    // Stored in seconds; minutes convert without loss, so 15min in a row becomes 900 seconds.
    std::chrono::seconds span{0};
    // Set for Flyn alone, whose objective is the one with a follow-up spawn.
    bool droids = false;
};

// One chain: each depends on the one before it.
const InteractiveRow kInteractive[] = {
    {.key = "Cop.objective",
     .id = "Objective1",
     .character = "Cop.unitActor",
     .type = ObjectiveType::Interact},
    {.key = "Kane.objective",
     .id = "Objective2",
     .character = "Kane.unitActor",
     .type = ObjectiveType::Interact,
     .dependency = "Objective1",
     .reward = "5000Case.money",
     .span = 15min},
    {.key = "Hectar.objective",
     .id = "Objective3",
     .character = "Hectar.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective2",
     .reward = "10000Case.money",
     .span = 5min},
    {.key = "Ray.objective",
     .id = "Objective4",
     .character = "Ray.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective3",
     .reward = "20000Case.money",
     .span = 2min},
    {.key = "Flyn.objective",
     .id = "Objective5",
     .character = "Flyn.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective4",
     .droids = true},
    {.key = "Lucy.objective",
     .id = "Objective6",
     .character = "Lucy.unitActor",
     .type = ObjectiveType::Interact,
     .dependency = "Objective5",
     .reward = "10000Case.money",
     .span = 4min},
    {.key = "Typhon.objective",
     .id = "Objective7",
     .character = "Typhon.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective6",
     .reward = "50000Case.money",
     .span = 3min},
    {.key = "Alicia.objective",
     .id = "Objective8",
     .character = "Alicia.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective7",
     .reward = "50000Case.money",
     .span = 5s},
};

// Walks the rows with one scope. The dependency, reward and consequence checks each branch on the
// row, so an objective is also tested for the parts it should not have.
TEST(ObjectivesTableTest, EveryInteractiveObjectiveHoldsItsRow) {
    CatalogueScope catalogue;
    for (const InteractiveRow& row : kInteractive) {
        SCOPED_TRACE(row.key);
        ExpectKeys(catalogue, row.key, {Config::ObjectiveSettings, Config::ColliderSettings});
        ExpectObjectiveCollider(catalogue, row.key);
        const auto& o =
            Read<core::InteractiveObjectiveSettings>(catalogue, row.key, Config::ObjectiveSettings);
        EXPECT_FALSE(o.AutoStart);
        EXPECT_EQ(o.Id, row.id);
        EXPECT_EQ(o.InteractivePrefabName, row.character);
        EXPECT_EQ(o.ObjectiveType, row.type);
        // The branch keeps a null pointer from reaching the std::string constructor, which does
        // not accept one.
        if (row.dependency == nullptr)
            EXPECT_TRUE(o.ObjectiveDependencies.empty());
        else
            EXPECT_EQ(o.ObjectiveDependencies, std::vector<std::string>{row.dependency});
        // Absence is expected as an optional without a value. An empty map would fail, although it
        // would also hold no reward.
        if (row.reward == nullptr) {
            EXPECT_FALSE(o.CompletionRewardPrefabs.has_value());
        } else {
            // Stops the test before the next line dereferences an optional without a value.
            ASSERT_TRUE(o.CompletionRewardPrefabs.has_value());
            // Demands exactly one reward with its time span. For Kane that is "5000Case.money"
            // paired with 900 seconds.
            EXPECT_THAT(*o.CompletionRewardPrefabs,
                        ::testing::ElementsAre(::testing::Pair(row.reward, row.span)));
        }
        // Most rows end here. A check meant for every objective has to stand above this line,
        // since below it only rows with droids are reached.
        if (!row.droids) {
            EXPECT_FALSE(o.Consequences.has_value());
            continue;
        }
        ASSERT_TRUE(o.Consequences.has_value());
        // Has to stop the test on an empty list, because calling front on one is undefined.
        ASSERT_EQ(o.Consequences->size(), 1u);
        const auto& follow = o.Consequences->front();
        EXPECT_EQ(follow.PrefabName, "Droid.unitActor");
        EXPECT_EQ(follow.SpawnRate, 5);
        EXPECT_EQ(follow.MaxCount, 3);
        EXPECT_EQ(follow.Trigger, ObjectiveType::Destroy);
    }
}

// Compares field by field, so that a failure names the field that differs. A field added to
// EnemyWaveSettings goes unchecked until it gets a line here.
void ExpectWave(const core::EnemyWaveSettings& actual, const core::EnemyWaveSettings& expected) {
    EXPECT_EQ(actual.SpawnOffset, expected.SpawnOffset);
    EXPECT_EQ(actual.WaveDuration, expected.WaveDuration);
    EXPECT_EQ(actual.Enemies, expected.Enemies);
    EXPECT_EQ(actual.SpawnRadius, expected.SpawnRadius);
    EXPECT_EQ(actual.SpawnType, expected.SpawnType);
    EXPECT_EQ(actual.WaveStartDelay, expected.WaveStartDelay);
    EXPECT_EQ(actual.WaveIndex, expected.WaveIndex);
    EXPECT_EQ(actual.Message, expected.Message);
    EXPECT_EQ(actual.Title, expected.Title);
    EXPECT_EQ(actual.Boss, expected.Boss);
    EXPECT_EQ(actual.CompleteMessage, expected.CompleteMessage);
}

// Compares the objective's own fields first and then its waves in order, so two objectives with
// the same waves in a different sequence do not match.
void ExpectWaves(const core::WaveObjectiveSettings& actual, const core::WaveObjectiveSettings& expected) {
    EXPECT_EQ(actual.AutoStart, expected.AutoStart);
    EXPECT_EQ(actual.ObjectiveDependencies, expected.ObjectiveDependencies);
    // Guards the indexing of the expected waves below. On a mismatch it leaves this helper only,
    // and the calling test carries on with its next row.
    ASSERT_EQ(actual.Waves.size(), expected.Waves.size());
    for (std::size_t i = 0; i < actual.Waves.size(); ++i) {
        // The number in the trace counts from 0, whereas the waves built by Wave below are given
        // indexes from 1.
        SCOPED_TRACE("wave " + std::to_string(i));
        ExpectWave(actual.Waves[i], expected.Waves[i]);
    }
}

// The expected value comes from the same factory, so this pins the arguments the configuration
// uses: enemies and their order, the boss and the two numbers. How the factory arranges the waves
// is not checked here.
TEST(ObjectivesTableTest, TheRegisteredWaveObjectiveIsTheFactorysTenWaves) {
    CatalogueScope catalogue;
    const char* key = "WaveObjective5.objective";
    ExpectKeys(catalogue, key, {Config::ObjectiveSettings, Config::ColliderSettings});
    ExpectObjectiveCollider(catalogue, key);
    const auto& waves = Read<core::WaveObjectiveSettings>(catalogue, key, Config::ObjectiveSettings);
    const auto expected = core::WaveObjectiveSettingsFactory().GenerateObjectiveSettings(
        {"Zombie_Businessman_Male_01.unitActor", "Zombie_Bellboy_Male_01.unitActor"},
        "SM_Chr_ZombieBoss_Brute_02.unitActor", 10, 1);
    // The factory returns a pointer to the settings, and expected owns them until the test ends.
    ExpectWaves(waves, *expected);
}

// Content no lookup finds: built straight from the catalogue's table of classes.
const core::IPrefabConfiguration& Unregistered(CatalogueScope& catalogue, const char* className,
                                               std::shared_ptr<core::IPrefabConfiguration>& keep) {
    // The table is local and gone when the function returns. The configuration survives because
    // the caller's pointer keeps it alive.
    const auto table = BuildCatalogueTable();
    // at throws for a class name that the table does not list, so a misspelt row fails instead of
    // adding an empty entry.
    keep = table.at(className)(catalogue.scope);
    // The reference is valid as long as the caller holds keep, so keep has to be declared before
    // it and must not be reassigned while it is in use.
    return *keep;
}

// Fills in what the handwritten waves have in common, leaving index and enemies to the caller.
// Message, Title and Boss keep their defaults, and ExpectWave compares those too, so a stray title
// in the catalogue would fail.
core::EnemyWaveSettings Wave(std::int32_t index, std::vector<std::string> enemies) {
    core::EnemyWaveSettings wave;
    wave.SpawnType = core::EnemySpawnType::SpawnType::SequentialAroundPlayer;
    wave.SpawnOffset = 2;
    wave.SpawnRadius = 10;
    wave.WaveIndex = index;
    // The list was taken by value, so it can be moved into the wave without touching the caller's
    // copy.
    wave.Enemies = std::move(enemies);
    wave.WaveDuration = 30s;
    // The delay is a bare number, unlike the duration above it, which carries its unit.
    wave.WaveStartDelay = 5;
    wave.CompleteMessage = "Wave Complete!";
    return wave;
}

// Works in three parts: objectives with waves written out by hand, objectives generated by the
// factory, and the end point, which has no waves. Each part first shows that the key cannot be
// looked up and then builds the class directly.
TEST(ObjectivesTableTest, TheUnregisteredObjectivesHoldTheirRows) {
    CatalogueScope catalogue;
    // Seven copies of the same enemy, shared by both waves of WaveObjective2; the list is copied
    // into each.
    const std::vector<std::string> seven(7, "EnemyHuman.unitActor");
    // Starts from the common wave with six crates and replaces what differs: 60 seconds instead of
    // 30, a delay of 3 instead of 5, and its own texts.
    auto tutorial = Wave(1, std::vector<std::string>(6, "TutorialCrate.gameObject"));
    tutorial.WaveDuration = 60s;
    tutorial.WaveStartDelay = 3;
    tutorial.CompleteMessage = "Good work!";
    tutorial.Message = "Destroy the crates!";
    tutorial.Title = "Wield a weapon...";
    const struct {
        const char* className;
        const char* key;
        std::vector<core::EnemyWaveSettings> waves;
    } rows[] = {
        {"TutorialObjectiveConfig", "Tutorial.objective", {tutorial}},
        {"WaveObjective2Config", "WaveObjective2.objective", {Wave(1, seven), Wave(2, seven)}},
        {"WaveObjective3Config",
         "WaveObjective3.objective",
         {Wave(1, {"Zombie_Bellboy_Male_01.unitActor", "Zombie_Businessman_Male_01.unitActor",
                   "Zombie_BusinessShirt_Male_01.unitActor", "Zombie_Father_Male_02.unitActor",
                   "Zombie_Firefighter_Male_01.unitActor"}),
          Wave(2, std::vector<std::string>(4, "Zombie_Bellboy_Male_01.unitActor"))}},
        {"WaveObjective4Config",
         "WaveObjective4.objective",
         {Wave(1, {"Zombie_Prisoner_Male_01.unitActor", "Zombie_Police_Male_01.unitActor",
                   "Zombie_Military_Male_01.unitActor", "Zombie_Hoodie_Male_01.unitActor",
                   "Zombie_Hobo_Male_01.unitActor"})}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // A null result is the proof that the objective is not registered. Registering one of
        // these classes makes this line fail, and its row then belongs in a test that reads
        // through the provider.
        EXPECT_EQ(catalogue.provider->GetConfigFor(row.key), nullptr);
        // Declared afresh for each row and ahead of the reference it keeps valid, so the
        // configuration lives until the end of the pass.
        std::shared_ptr<core::IPrefabConfiguration> keep;
        const auto& config = Unregistered(catalogue, row.className, keep);
        // The class reports its own key, which ties the class name in the row to the key that the
        // lookup above did not find.
        EXPECT_EQ(config.PrefabName(), row.key);
        // Only the waves are filled in from the row. AutoStart and the dependencies compared by
        // ExpectWaves are whatever this constructor sets when given true.
        core::WaveObjectiveSettings expected(true);
        expected.Waves = row.waves;
        ExpectWaves(config.GetConfigurationValue<core::WaveObjectiveSettings>(Config::ObjectiveSettings),
                    expected);
    }

    // These rows carry no waves, just the two enemies and the boss handed to the factory. The
    // lobby and the second office level share a boss but not their enemies.
    const struct {
        const char* className;
        const char* key;
        std::vector<std::string> enemies;
        const char* boss;
    } generated[] = {
        {"OfficeLevel1ObjectiveConfig",
         "OfficeLevel1.objective",
         {"Zombie_Businessman_Male_01.unitActor", "Zombie_BusinessShirt_Male_01.unitActor"},
         "SM_Chr_ZombieBoss_Blobber_02.unitActor"},
        {"OfficeLevel2ObjectiveConfig",
         "OfficeLevel2.objective",
         {"Zombie_Hoodie_Male_01.unitActor", "Zombie_Police_Male_01.unitActor"},
         "SM_Chr_ZombieBoss_Wretch_02.unitActor"},
        {"OfficeLevel3ObjectiveConfig",
         "OfficeLevel3.objective",
         {"Zombie_Father_Male_02.unitActor", "Zombie_Hobo_Male_01.unitActor"},
         "SM_Chr_ZombieBoss_Slobber_02.unitActor"},
        {"OfficeLobbyObjectiveConfig",
         "OfficeLobby.objective",
         {"Zombie_Prisoner_Male_01.unitActor", "Zombie_Bellboy_Male_01.unitActor"},
         "SM_Chr_ZombieBoss_Wretch_02.unitActor"},
        {"RooftopObjectiveConfig",
         "Rooftop.objective",
         {"Zombie_Firefighter_Male_01.unitActor", "Zombie_Military_Male_01.unitActor"},
         "SM_Chr_ZombieBoss_Brute_02.unitActor"},
    };
    for (const auto& row : generated) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(catalogue.provider->GetConfigFor(row.key), nullptr);
        std::shared_ptr<core::IPrefabConfiguration> keep;
        const auto& config = Unregistered(catalogue, row.className, keep);
        EXPECT_EQ(config.PrefabName(), row.key);
        // Each of the five uses the same two numbers, 10 and 1, as the registered objective. The
        // generated object is a temporary that lasts until this call has returned, so the
        // reference passed to the helper stays valid.
        ExpectWaves(
            config.GetConfigurationValue<core::WaveObjectiveSettings>(Config::ObjectiveSettings),
            *core::WaveObjectiveSettingsFactory().GenerateObjectiveSettings(row.enemies, row.boss, 10, 1));
    }

    // The end point stands apart from the two tables because it holds plain settings that
    // ExpectWaves cannot take.
    EXPECT_EQ(catalogue.provider->GetConfigFor("EndPoint.objective"), nullptr);
    std::shared_ptr<core::IPrefabConfiguration> keep;
    const auto& end = Unregistered(catalogue, "EndPointObjectiveConfig", keep);
    EXPECT_EQ(end.PrefabName(), "EndPoint.objective");
    EXPECT_TRUE(end.HasConfiguration(Config::ColliderSettings));
    // These two checks show that the stored object is neither of the derived kinds. They come
    // before the value is read as the plain type below.
    EXPECT_FALSE(end.HoldsConfigurationOf<core::WaveObjectiveSettings>(Config::ObjectiveSettings));
    EXPECT_FALSE(end.HoldsConfigurationOf<core::InteractiveObjectiveSettings>(Config::ObjectiveSettings));
    // Read as core::ObjectiveSettings, the type that has just AutoStart and the dependencies to
    // compare here. Both must be at rest: no automatic start and nothing to wait for.
    const auto& bare = end.GetConfigurationValue<core::ObjectiveSettings>(Config::ObjectiveSettings);
    EXPECT_FALSE(bare.AutoStart);
    EXPECT_TRUE(bare.ObjectiveDependencies.empty());
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
