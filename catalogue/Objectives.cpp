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

ConfigurationPtr Objective(const char* key) {
    auto c = MakeConfiguration(key);
    c->Add(Config::ColliderSettings, Box(vec3(0), vec3(1)));
    return c;
}

struct Interactive {
    const char* className;
    const char* key;
    const char* id;
    const char* character;
    ObjectiveType type;
    const char* dependency;  // "" none
    const char* reward;      // "" none
    std::chrono::seconds rewardSpan;
    bool droidConsequence;
};

const std::array<Interactive, 8> kInteractive = {{
    {"CopObjectiveConfig", "Cop.objective", "Objective1", "Cop.unitActor", ObjectiveType::Interact, "", "",
     0s, false},
    {"KaneObjective2Config", "Kane.objective", "Objective2", "Kane.unitActor", ObjectiveType::Interact,
     "Objective1", "5000Case.money", 15min, false},
    {"HectarObjectiveConfig", "Hectar.objective", "Objective3", "Hectar.unitActor", ObjectiveType::Destroy,
     "Objective2", "10000Case.money", 5min, false},
    {"RayObjective4Config", "Ray.objective", "Objective4", "Ray.unitActor", ObjectiveType::Destroy,
     "Objective3", "20000Case.money", 2min, false},
    {"FlynObjective5Config", "Flyn.objective", "Objective5", "Flyn.unitActor", ObjectiveType::Destroy,
     "Objective4", "", 0s, true},
    {"LucyObjective6Config", "Lucy.objective", "Objective6", "Lucy.unitActor", ObjectiveType::Interact,
     "Objective5", "10000Case.money", 4min, false},
    {"TyphonObjective7Config", "Typhon.objective", "Objective7", "Typhon.unitActor", ObjectiveType::Destroy,
     "Objective6", "50000Case.money", 3min, false},
    {"AliciaObjective8Config", "Alicia.objective", "Objective8", "Alicia.unitActor", ObjectiveType::Destroy,
     "Objective7", "50000Case.money", 5s, false},
}};

ConfigurationPtr MakeInteractive(const Interactive& row) {
    core::InteractiveObjectiveSettings settings;
    settings.AutoStart = false;
    if (*row.dependency != '\0')
        settings.ObjectiveDependencies = {row.dependency};
    settings.InteractivePrefabName = row.character;
    settings.Id = row.id;
    settings.ObjectiveType = row.type;
    if (*row.reward != '\0')
        settings.CompletionRewardPrefabs =
            std::map<std::string, std::chrono::seconds>{{row.reward, row.rewardSpan}};
    if (row.droidConsequence)
        settings.Consequences =
            std::vector{core::InteractiveConsequence{"Droid.unitActor", 5, 3, ObjectiveType::Destroy}};
    auto c = Objective(row.key);
    c->Add(Config::ObjectiveSettings, std::move(settings));
    return c;
}

struct Generated {
    const char* className;
    const char* key;
    const char* enemyA;
    const char* enemyB;
    const char* boss;
};

// Only the first is registered; the others are content no lookup finds.
const std::array<Generated, 6> kGenerated = {{
    {"WaveObjective5Config", "WaveObjective5.objective", "Zombie_Businessman_Male_01.unitActor",
     "Zombie_Bellboy_Male_01.unitActor", "SM_Chr_ZombieBoss_Brute_02.unitActor"},
    {"OfficeLevel1ObjectiveConfig", "OfficeLevel1.objective", "Zombie_Businessman_Male_01.unitActor",
     "Zombie_BusinessShirt_Male_01.unitActor", "SM_Chr_ZombieBoss_Blobber_02.unitActor"},
    {"OfficeLevel2ObjectiveConfig", "OfficeLevel2.objective", "Zombie_Hoodie_Male_01.unitActor",
     "Zombie_Police_Male_01.unitActor", "SM_Chr_ZombieBoss_Wretch_02.unitActor"},
    {"OfficeLevel3ObjectiveConfig", "OfficeLevel3.objective", "Zombie_Father_Male_02.unitActor",
     "Zombie_Hobo_Male_01.unitActor", "SM_Chr_ZombieBoss_Slobber_02.unitActor"},
    {"OfficeLobbyObjectiveConfig", "OfficeLobby.objective", "Zombie_Prisoner_Male_01.unitActor",
     "Zombie_Bellboy_Male_01.unitActor", "SM_Chr_ZombieBoss_Wretch_02.unitActor"},
    {"RooftopObjectiveConfig", "Rooftop.objective", "Zombie_Firefighter_Male_01.unitActor",
     "Zombie_Military_Male_01.unitActor", "SM_Chr_ZombieBoss_Brute_02.unitActor"},
}};

ConfigurationPtr MakeGenerated(const Generated& row, const core::IWaveObjectiveSettingsFactory& factory) {
    auto settings = factory.GenerateObjectiveSettings({row.enemyA, row.enemyB}, row.boss, 10, 1);
    auto c = Objective(row.key);
    c->Add(Config::ObjectiveSettings, core::WaveObjectiveSettings(*settings));
    return c;
}

core::EnemyWaveSettings WrittenWave(std::int32_t index, std::vector<std::string> enemies) {
    return core::EnemyWaveSettings(core::EnemySpawnType::SpawnType::SequentialAroundPlayer,
                                   std::move(enemies), 30s, 2, 5, index, "Wave Complete!", 10, "", "", "");
}

ConfigurationPtr MakeWritten(const char* key, std::vector<core::EnemyWaveSettings> waves) {
    core::WaveObjectiveSettings settings(true);
    settings.Waves = std::move(waves);
    auto c = Objective(key);
    c->Add(Config::ObjectiveSettings, std::move(settings));
    return c;
}

std::vector<std::string> Times(int count, const char* enemy) {
    return std::vector<std::string>(static_cast<std::size_t>(count), enemy);
}

void AddUnregisteredWrittenObjectives(CatalogueTable& table) {
    table.emplace("TutorialObjectiveConfig", [](engine::Container&) {
        return MakeWritten(
            "Tutorial.objective",
            {core::EnemyWaveSettings(core::EnemySpawnType::SpawnType::SequentialAroundPlayer,
                                     Times(6, "TutorialCrate.gameObject"), 60s, 2, 3, 1, "Good work!", 10,
                                     "Destroy the crates!", "Wield a weapon...", "")});
    });
    table.emplace("WaveObjective2Config", [](engine::Container&) {
        return MakeWritten("WaveObjective2.objective", {WrittenWave(1, Times(7, "EnemyHuman.unitActor")),
                                                        WrittenWave(2, Times(7, "EnemyHuman.unitActor"))});
    });
    table.emplace("WaveObjective3Config", [](engine::Container&) {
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
    table.emplace("EndPointObjectiveConfig", [](engine::Container&) {
        auto c = Objective("EndPoint.objective");
        c->Add(Config::ObjectiveSettings, core::ObjectiveSettings(false));
        return c;
    });
}

}  // namespace

void AddObjectives(CatalogueTable& table) {
    AddRows(table, kInteractive, MakeInteractive);
    for (const Generated& row : kGenerated) {
        table.emplace(row.className, [&row](engine::Container& scope) {
            return MakeGenerated(row, *scope.Resolve<core::IWaveObjectiveSettingsFactory>());
        });
    }
    AddUnregisteredWrittenObjectives(table);
}

}  // namespace tarnwell::catalogue
