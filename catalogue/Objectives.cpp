// The objectives of the content: the chain of interactive objectives and the wave objectives.

#include "catalogue/CatalogueTable.h"
#include "catalogue/Configuration.h"
#include "catalogue/Values.h"

#include "core/levels/IWaveObjectiveSettingsFactory.h"
#include "core/levels/ObjectiveSettings.h"
#include "core/levels/WaveObjectiveSettings.h"

#include <array>
#include <optional>

namespace tarnwell::catalogue {
namespace {

using namespace std::chrono_literals;
using core::ObjectiveType;

// The common start of every objective here: a collider box centred on the origin with edges of 1.
// It holds no objective settings yet, so each caller must add Config::ObjectiveSettings before
// handing the configuration on.
ConfigurationPtr Objective(const char* key) {
    auto c = MakeConfiguration(key);
    c->Add(Config::ColliderSettings, Box(vec3(0), vec3(1)));
    return c;
}

// An objective has two names that must not be mixed up. `key` names its configuration, while `id`
// is what another row's `dependency` refers to: Kane waits for "Objective1", not for
// "Cop.objective".
struct Interactive {
    const char* className = "";
    const char* key = "";
    const char* id = "";
    const char* character = "";
    ObjectiveType type = ObjectiveType::Interact;
    const char* dependency = "";  // "": none
    const char* reward = "";      // "": none
    // Read only when `reward` is set. Minutes convert to seconds without loss, so 15min is stored
    // as 900 and 5s as 5.
    std::chrono::seconds rewardSpan{0};
    bool droidConsequence = false;  // droids come every 5 s, at most 3, once it turns to destroy
};

// One chain: each objective depends on the one before it.
const std::array<Interactive, 8> kInteractive = {{
    {.className = "CopObjectiveConfig",
     .key = "Cop.objective",
     .id = "Objective1",
     .character = "Cop.unitActor",
     .type = ObjectiveType::Interact},
    {.className = "KaneObjective2Config",
     .key = "Kane.objective",
     .id = "Objective2",
     .character = "Kane.unitActor",
     .type = ObjectiveType::Interact,
     .dependency = "Objective1",
     .reward = "5000Case.money",
     .rewardSpan = 15min},
    {.className = "HectarObjectiveConfig",
     .key = "Hectar.objective",
     .id = "Objective3",
     .character = "Hectar.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective2",
     .reward = "10000Case.money",
     .rewardSpan = 5min},
    {.className = "RayObjective4Config",
     .key = "Ray.objective",
     .id = "Objective4",
     .character = "Ray.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective3",
     .reward = "20000Case.money",
     .rewardSpan = 2min},
    {.className = "FlynObjective5Config",
     .key = "Flyn.objective",
     .id = "Objective5",
     .character = "Flyn.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective4",
     .droidConsequence = true},
    {.className = "LucyObjective6Config",
     .key = "Lucy.objective",
     .id = "Objective6",
     .character = "Lucy.unitActor",
     .type = ObjectiveType::Interact,
     .dependency = "Objective5",
     .reward = "10000Case.money",
     .rewardSpan = 4min},
    {.className = "TyphonObjective7Config",
     .key = "Typhon.objective",
     .id = "Objective7",
     .character = "Typhon.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective6",
     .reward = "50000Case.money",
     .rewardSpan = 3min},
    {.className = "AliciaObjective8Config",
     .key = "Alicia.objective",
     .id = "Objective8",
     .character = "Alicia.unitActor",
     .type = ObjectiveType::Destroy,
     .dependency = "Objective7",
     .reward = "50000Case.money",
     .rewardSpan = 5s},  // seconds, not minutes
}};

// Copies a row into the settings and leaves the dependency, reward and consequence fields at their
// defaults when the row has none. The Cop row, for instance, sets neither a dependency nor a
// reward, so both of those assignments are skipped.
ConfigurationPtr MakeInteractive(const Interactive& row) {
    core::InteractiveObjectiveSettings settings;
    settings.AutoStart = false;
    // Compares the first character, because an empty C string is not a null pointer. Without the
    // test the first objective would depend on one whose id is the empty text.
    if (*row.dependency != '\0')
        settings.ObjectiveDependencies = {row.dependency};
    settings.InteractivePrefabName = row.character;
    settings.Id = row.id;
    settings.ObjectiveType = row.type;
    // A map with one entry, from the reward's key to its span: Kane's row gives "5000Case.money"
    // with 900 seconds. The Cop and Flyn rows have no reward and skip this.
    if (*row.reward != '\0')
        settings.CompletionRewardPrefabs =
            std::map<std::string, std::chrono::seconds>{{row.reward, row.rewardSpan}};
    // Flyn's row alone asks for this. The flag turns the droids on or off; their rate and number
    // are fixed here, so a second objective with other figures would need fields of its own.
    if (row.droidConsequence)
        settings.Consequences = std::vector{core::InteractiveConsequence{.PrefabName = "Droid.unitActor",
                                                                         .SpawnRate = 5,
                                                                         .MaxCount = 3,
                                                                         .Trigger = ObjectiveType::Destroy}};
    // The settings are moved into the configuration, so nothing may read them after the next line.
    auto c = Objective(row.key);
    c->Add(Config::ObjectiveSettings, std::move(settings));
    return c;
}

// A wave objective the factory builds: two enemy templates and the boss.
struct Generated {
    // A row holds names only. The two numbers the factory also needs are the same for all six
    // objectives and stand in MakeGenerated.
    const char* className = "";
    const char* key = "";
    const char* enemyA = "";
    const char* enemyB = "";
    const char* boss = "";
};

// Only the first is registered; the others are content no lookup finds.
const std::array<Generated, 6> kGenerated = {{
    {.className = "WaveObjective5Config",
     .key = "WaveObjective5.objective",
     .enemyA = "Zombie_Businessman_Male_01.unitActor",
     .enemyB = "Zombie_Bellboy_Male_01.unitActor",
     .boss = "SM_Chr_ZombieBoss_Brute_02.unitActor"},
    {.className = "OfficeLevel1ObjectiveConfig",
     .key = "OfficeLevel1.objective",
     .enemyA = "Zombie_Businessman_Male_01.unitActor",
     .enemyB = "Zombie_BusinessShirt_Male_01.unitActor",
     .boss = "SM_Chr_ZombieBoss_Blobber_02.unitActor"},
    {.className = "OfficeLevel2ObjectiveConfig",
     .key = "OfficeLevel2.objective",
     .enemyA = "Zombie_Hoodie_Male_01.unitActor",
     .enemyB = "Zombie_Police_Male_01.unitActor",
     .boss = "SM_Chr_ZombieBoss_Wretch_02.unitActor"},
    {.className = "OfficeLevel3ObjectiveConfig",
     .key = "OfficeLevel3.objective",
     .enemyA = "Zombie_Father_Male_02.unitActor",
     .enemyB = "Zombie_Hobo_Male_01.unitActor",
     .boss = "SM_Chr_ZombieBoss_Slobber_02.unitActor"},
    {.className = "OfficeLobbyObjectiveConfig",
     .key = "OfficeLobby.objective",
     .enemyA = "Zombie_Prisoner_Male_01.unitActor",
     .enemyB = "Zombie_Bellboy_Male_01.unitActor",
     .boss = "SM_Chr_ZombieBoss_Wretch_02.unitActor"},
    {.className = "RooftopObjectiveConfig",
     .key = "Rooftop.objective",
     .enemyA = "Zombie_Firefighter_Male_01.unitActor",
     .enemyB = "Zombie_Military_Male_01.unitActor",
     .boss = "SM_Chr_ZombieBoss_Brute_02.unitActor"},
}};

// Leaves the making of the waves to the factory, passing both enemy templates as one list and the
// boss separately. The result is dereferenced without a test, so the factory has to return an
// object. The configuration then receives a new WaveObjectiveSettings made from it, not the
// pointer.
ConfigurationPtr MakeGenerated(const Generated& row, const core::IWaveObjectiveSettingsFactory& factory) {
    auto settings = factory.GenerateObjectiveSettings({row.enemyA, row.enemyB}, row.boss, 10, 1);
    auto c = Objective(row.key);
    c->Add(Config::ObjectiveSettings, core::WaveObjectiveSettings(*settings));
    return c;
}

// A written wave: around the player one after another, 2 s apart within a radius of 10, no boss.
core::EnemyWaveSettings WrittenWave(std::int32_t index, std::vector<std::string> enemies) {
    // Title and message are not set here, so a wave has the defaults for them unless its caller
    // fills them in, as TutorialWave does. The duration is a chrono value with a unit, whereas the
    // offset and the start delay are plain numbers.
    core::EnemyWaveSettings wave;
    wave.SpawnOffset = 2;
    wave.WaveDuration = 30s;
    wave.Enemies = std::move(enemies);
    wave.SpawnRadius = 10;
    wave.SpawnType = core::EnemySpawnType::SpawnType::SequentialAroundPlayer;
    wave.WaveStartDelay = 5;
    // The index is not derived from the wave's place in the list. Callers number the waves by hand
    // from 1, so inserting a wave means renumbering those after it.
    wave.WaveIndex = index;
    wave.CompleteMessage = "Wave Complete!";
    return wave;
}

// Wraps finished waves into an objective, keeping the order in which they are given. The waves and
// then the settings are moved, so neither may be used afterwards.
ConfigurationPtr MakeWritten(const char* key, std::vector<core::EnemyWaveSettings> waves) {
    core::WaveObjectiveSettings settings(true);
    settings.Waves = std::move(waves);
    auto c = Objective(key);
    c->Add(Config::ObjectiveSettings, std::move(settings));
    return c;
}

// Repeats one enemy name: a count of 3 gives three equal entries and 0 gives an empty list. The
// count must not be negative, since the cast would turn it into a huge size.
std::vector<std::string> Times(int count, const char* enemy) {
    return std::vector<std::string>(static_cast<std::size_t>(count), enemy);
}

// Starts from an ordinary written wave of six crates and then replaces what differs: 60 seconds
// instead of 30, a start delay of 3 instead of 5, and its own texts. The spawn offset of 2 and the
// radius of 10 stay. The crate's name must match the key of the tutorial crate's configuration.
core::EnemyWaveSettings TutorialWave() {
    core::EnemyWaveSettings wave = WrittenWave(1, Times(6, "TutorialCrate.gameObject"));
    wave.WaveDuration = 60s;
    wave.WaveStartDelay = 3;
    wave.CompleteMessage = "Good work!";
    wave.Message = "Destroy the crates!";
    wave.Title = "Wield a weapon...";
    return wave;
}

// Each entry is a function that builds its configuration when it is called, so adding the entries
// creates no waves. None of these functions needs the container, which is why the parameter has no
// name.
void AddUnregisteredWrittenObjectives(CatalogueTable& table) {
    table.emplace("TutorialObjectiveConfig",
                  [](engine::Container&) { return MakeWritten("Tutorial.objective", {TutorialWave()}); });
    table.emplace("WaveObjective2Config", [](engine::Container&) {
        // Two waves of seven enemies each, 14 in all, numbered 1 and 2.
        return MakeWritten("WaveObjective2.objective", {WrittenWave(1, Times(7, "EnemyHuman.unitActor")),
                                                        WrittenWave(2, Times(7, "EnemyHuman.unitActor"))});
    });
    table.emplace("WaveObjective3Config", [](engine::Container&) {
        // The first wave has one each of five different enemies and the second has four of the
        // same kind, nine in all.
        return MakeWritten(
            "WaveObjective3.objective",
            {WrittenWave(1, {"Zombie_Bellboy_Male_01.unitActor", "Zombie_Businessman_Male_01.unitActor",
                             "Zombie_BusinessShirt_Male_01.unitActor", "Zombie_Father_Male_02.unitActor",
                             "Zombie_Firefighter_Male_01.unitActor"}),
             WrittenWave(2, Times(4, "Zombie_Bellboy_Male_01.unitActor"))});
    });
    table.emplace("WaveObjective4Config", [](engine::Container&) {
        return MakeWritten(
            "WaveObjective4.objective",
            {WrittenWave(1, {"Zombie_Prisoner_Male_01.unitActor", "Zombie_Police_Male_01.unitActor",
                             "Zombie_Military_Male_01.unitActor", "Zombie_Hoodie_Male_01.unitActor",
                             "Zombie_Hobo_Male_01.unitActor"})});
    });
    // The end point has no waves, so it skips MakeWritten and puts a plain ObjectiveSettings on
    // the shared objective base.
    table.emplace("EndPointObjectiveConfig", [](engine::Container&) {
        auto c = Objective("EndPoint.objective");
        c->Add(Config::ObjectiveSettings, core::ObjectiveSettings(false));
        return c;
    });
}

}  // namespace

void AddObjectives(CatalogueTable& table) {
    AddRows(table, kInteractive, MakeInteractive);
    // These rows need a factory that comes from the container, which MakeGenerated takes as a
    // second argument, so they are added by hand instead of through AddRows. The factory is
    // resolved when an entry is called, not while the table is being filled.
    for (const Generated& row : kGenerated) {
        // Capturing the row by reference works because kGenerated has static storage and outlives
        // the entry. A row copied into a local variable would be gone by the time the function
        // runs.
        table.emplace(row.className, [&row](engine::Container& scope) {
            return MakeGenerated(row, *scope.Resolve<core::IWaveObjectiveSettingsFactory>());
        });
    }
    AddUnregisteredWrittenObjectives(table);
}

}  // namespace tarnwell::catalogue
