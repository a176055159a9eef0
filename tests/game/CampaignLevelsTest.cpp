// The built-in levels as the game ships them: read by the level repository from the packaged
// "Zones" folder, checked against the asset store, the catalogue and the terrain grid.

#include "core/assets/AudioRepositories.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/levels/LevelJson.h"
#include "core/levels/ObjectiveSettings.h"
#include "core/levels/WaveObjectiveSettings.h"
#include "engine/assets/AssetStore.h"
#include "engine/grid/TerrainGridSystem.h"
#include "engine/scene/World.h"
#include "game/CommonSceneInstaller.h"
#include "game/GameWorld.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace tarnwell::game {
namespace {

/// The settings of an interactive objective, or null for another kind.
const core::InteractiveObjectiveSettings* Interactive(const core::IPrefabConfiguration& config) {
    // The check comes before the typed getter, so a wave objective yields null here and callers
    // can tell the kinds apart by the pointer alone.
    if (!config.HoldsConfigurationOf<core::InteractiveObjectiveSettings>(core::Config::ObjectiveSettings))
        return nullptr;
    return &config.GetConfigurationValue<core::InteractiveObjectiveSettings>(core::Config::ObjectiveSettings);
}

// Sets up the game world on the shipped assets with an empty temporary data folder, then reads
// levels, configurations and templates from it. The tests only compare these three sources with
// each other; no scene is opened.
class CampaignLevelsTest : public ::testing::Test {
protected:
    CampaignLevelsTest() {
        SetUpGameWorld(world, engine::AssetStore::DefaultRoot(), engine::DataFolder(temp.Path()));
        // A child of the application scope, filled by the same installer as a scene. It has to be
        // installed and started before the configuration provider is resolved from it; the level
        // repository comes from the application scope itself.
        scope = std::make_unique<engine::Container>(&world.AppScope(), "Zone");
        CommonSceneInstaller(*scope);
        scope->Start();
        levels = world.AppScope().Resolve<core::ILevelRepository>();
        configs = scope->Resolve<core::IPrefabConfigurationProvider>();
        // Templates are keyed by the name of their root object, which is what the level grids
        // hold, not by file name. When two share a name, emplace keeps the first path.
        for (const auto& folder : std::filesystem::directory_iterator(Assets().Root() / "Prefabs")) {
            for (const auto& t :
                 Assets().LoadAllTemplates("Prefabs/" + folder.path().filename().string() + "/"))
                templates.emplace(t->root.name, t->path);
        }
    }

    engine::AssetStore& Assets() { return *world.FindModule<engine::AssetStore>(); }

    /// Every level of the game: the campaign's and the multiplayer ones.
    std::vector<std::shared_ptr<core::ILevel>> AllLevels() const {
        // The plain listing is expected to hold the campaign alone, so the multiplayer level is
        // added by hand. If the listing held it too, the comparison with the number of files would
        // be one off.
        auto all = levels->GetLevels();
        all.push_back(levels->GetLevel("MultiplayerTest", "MultiplayerTest").Value());
        return all;
    }

    // Walks the grid row by row and skips empty cells. Repeated names stay in the result, which
    // the callers that count objectives or players rely on.
    static std::vector<std::string> Cells(const core::TextGrid& grid) {
        std::vector<std::string> cells;
        for (std::size_t r = 0; r < grid.Rows(); ++r) {
            for (std::size_t c = 0; c < grid.Columns(); ++c) {
                if (!grid.At(r, c).empty())
                    cells.push_back(grid.At(r, c));
            }
        }
        return cells;
    }

    testing_io::TempFolder temp;
    engine::World world;
    // Declared after the world so that it is destroyed first: its parent is the world's
    // application scope. The temporary folder, declared before both, outlives them.
    std::unique_ptr<engine::Container> scope;
    std::shared_ptr<core::ILevelRepository> levels;
    std::shared_ptr<core::IPrefabConfigurationProvider> configs;
    std::map<std::string, std::string> templates;  // name -> path
};

TEST_F(CampaignLevelsTest, ThreeZonesOfThreeLevelsInOrderAndTheMultiplayerTestLevel) {
    const auto zones = levels->GetZones();
    // Lower bounds, so a further zone or a fourth level in a zone still passes.
    EXPECT_GE(zones.size(), 3u);
    for (const auto& zone : zones) EXPECT_GE(levels->GetLevels(zone).size(), 3u) << zone;
    // One set for all zones: an order index must be unique across the whole campaign, not just
    // within its zone. insert() answers false in its second member for a number already seen.
    std::set<int> orders;
    for (const auto& level : levels->GetLevels()) {
        EXPECT_TRUE(orders.insert(level->OrderIndex()).second) << level->LevelName() << " shares its order";
        EXPECT_GT(level->OrderIndex(), 0) << level->LevelName();
    }
    auto multiplayer = levels->GetLevel("MultiplayerTest", "MultiplayerTest");
    ASSERT_TRUE(multiplayer.Ok());
    EXPECT_TRUE(multiplayer.Value()->IsMultiplayer());
    // The level can be fetched by name, yet its zone must stay out of the zone list.
    EXPECT_EQ(std::count(zones.begin(), zones.end(), "MultiplayerTest"), 0);
}

TEST_F(CampaignLevelsTest, EveryLevelFileIsInTheMapBuildersLayoutOnTheTerrainGrid) {
    // The expected rows and columns are read from the game's own grid construct, so resizing the
    // grid without rebuilding the levels fails here.
    auto construct = Assets().LoadTemplate("Prefabs/GameConstructs/TerrainGridSystem.GameConstruct");
    ASSERT_NE(construct, nullptr);
    engine::GameObject& gridObject = world.Instantiate(construct->root);
    const auto* grid = gridObject.GetComponent<engine::TerrainGridSystem>();
    ASSERT_NE(grid, nullptr);

    // The count here and the lookup by level name below work together: each level has its file,
    // and no file is left over without a level.
    const auto files = Assets().ListRaw("Zones");
    EXPECT_EQ(files.size(), AllLevels().size()) << "every file is one level";
    for (const auto& level : AllLevels()) {
        SCOPED_TRACE(level->LevelName());
        const auto text = Assets().LoadText("Zones/" + level->LevelName() + ".level");
        ASSERT_TRUE(text.Ok()) << "the file is named after the level";
        // Writing the loaded level again must give the file's exact text, plus one closing
        // newline. A hand edit that changes only spacing therefore fails, even though the level
        // would load the same.
        EXPECT_EQ(core::LevelToJsonText(*std::dynamic_pointer_cast<core::Level>(level)) + "\n", text.Value());
        for (const core::TextGrid* cells :
             {&level->Map(), &level->GameObjects(), &level->Enemies(), &level->Objectives()}) {
            EXPECT_EQ(cells->Rows(), static_cast<std::size_t>(grid->rowCount));
            EXPECT_EQ(cells->Columns(), static_cast<std::size_t>(grid->columnCount));
        }
        EXPECT_GT(level->ExpectedCompletionTime(), 0.0f);
        // An empty list would let the loop below pass without checking a clip.
        ASSERT_FALSE(level->Music().empty());
        for (const auto& clip : level->Music()) EXPECT_TRUE(core::LoadAudioClip(Assets(), clip).Ok()) << clip;
    }
}

TEST_F(CampaignLevelsTest, EveryTemplateALevelNamesIsInTheAssetsAndTheCatalogue) {
    for (const auto& level : AllLevels()) {
        SCOPED_TRACE(level->LevelName());
        // Gathers the names that need both a template and a configuration. The sky box needs only
        // a template and is checked apart.
        std::vector<std::string> configured;
        for (const core::TextGrid* cells :
             {&level->Map(), &level->GameObjects(), &level->Enemies(), &level->Objectives()}) {
            for (auto& name : Cells(*cells)) configured.push_back(name);
        }
        // Asserted rather than expected, because the optional is dereferenced right after.
        ASSERT_TRUE(level->Enviroment().has_value());
        EXPECT_EQ(level->Enviroment()->EnvironmentPrefabName(), "Default.enviroment");
        configured.push_back(level->Enviroment()->EnvironmentPrefabName());
        configured.push_back(level->Camera());
        configured.push_back(level->PlayerController());
        for (const auto& name : configured) {
            EXPECT_TRUE(templates.contains(name)) << name << " has no template";
            EXPECT_NE(configs->GetConfigFor(name), nullptr) << name << " has no configuration";
        }
        // A sky box is a look, not a configured object.
        ASSERT_EQ(level->SkyBox().Rows(), 1u);
        EXPECT_TRUE(templates.contains(level->SkyBox().At(0, 0))) << level->SkyBox().At(0, 0);
    }
}

// Works in passes whose order matters: first what the grids hold, then the objectives and their
// dependencies, and last what objectives send, which is added to the same set before coverage is
// checked.
TEST_F(CampaignLevelsTest, TheCampaignUsesEveryObjectiveOnceInChainOrderAndEveryCharacter) {
    std::map<std::string, int> objectiveLevel;  // objective -> its level's order
    std::set<std::string> used;
    for (const auto& level : levels->GetLevels()) {
        const auto objectives = Cells(level->Objectives());
        // A level may have no objective at all, but not two.
        EXPECT_LE(objectives.size(), 1u) << level->LevelName() << ": one objective a level";
        for (const auto& name : objectives) {
            EXPECT_TRUE(objectiveLevel.emplace(name, level->OrderIndex()).second) << name << " is used twice";
        }
        for (const core::TextGrid* cells : {&level->GameObjects(), &level->Enemies()}) {
            for (auto& name : Cells(*cells)) used.insert(name);
        }
    }
    // Dependencies name an objective by its Id, while the grids name it by its prefab, so this
    // maps one to the other for the interactive objectives.
    std::map<std::string, std::string> objectiveById;
    for (const auto* config : configs->GetAllConfigWith(core::Config::ObjectiveSettings)) {
        const std::string& name = config->PrefabName();
        EXPECT_TRUE(objectiveLevel.contains(name)) << name << " is in no level";
        if (const auto* talk = Interactive(*config))
            objectiveById[talk->Id] = name;
    }
    // Each configured objective was found in a level above, so equal sizes also mean that no level
    // names an objective the catalogue lacks.
    EXPECT_EQ(objectiveLevel.size(), configs->GetAllConfigWith(core::Config::ObjectiveSettings).size());
    // A second loop, because an objective may depend on one that comes later in the catalogue; the
    // Id map has to be complete first.
    for (const auto* config : configs->GetAllConfigWith(core::Config::ObjectiveSettings)) {
        const auto* talk = Interactive(*config);
        if (talk == nullptr)
            continue;
        // Its objective spawns the character; one more in a grid would be talked to or killed for
        // nothing.
        EXPECT_FALSE(used.contains(talk->InteractivePrefabName)) << talk->InteractivePrefabName;
        // The comparison is strict: if the dependency sits in the level of order 2, this objective
        // needs order 3 or more. at() throws for an Id that no interactive objective has, which
        // fails the test too.
        for (const auto& dependency : talk->ObjectiveDependencies)
            EXPECT_LT(objectiveLevel[objectiveById.at(dependency)], objectiveLevel[config->PrefabName()])
                << config->PrefabName() << " comes after " << dependency;
    }

    // Every character, crate, resource, power-up and the explosive of the catalogue appears: placed
    // in a grid, or sent by an objective (its waves, its character, its consequences).
    for (const auto* config : configs->GetAllConfigWith(core::Config::ObjectiveSettings)) {
        if (config->HoldsConfigurationOf<core::WaveObjectiveSettings>(core::Config::ObjectiveSettings)) {
            for (const auto& wave :
                 config->GetConfigurationValue<core::WaveObjectiveSettings>(core::Config::ObjectiveSettings)
                     .Waves) {
                used.insert(wave.Enemies.begin(), wave.Enemies.end());
                used.insert(wave.Boss);
            }
        }
        if (const auto* talk = Interactive(*config); talk != nullptr) {
            used.insert(talk->InteractivePrefabName);
            // Consequences may be unset, so they are tested before being dereferenced.
            if (talk->Consequences) {
                for (const auto& consequence : *talk->Consequences) used.insert(consequence.PrefabName);
            }
        }
    }
    for (const auto& [name, path] : templates) {
        // Chooses by folder or by name ending, and the endings are case-sensitive:
        // "PlayerCyberPunk.PlayerUnitActor" does not end with ".unitActor", so the player is not
        // asked for here.
        const bool placed = path.starts_with("Prefabs/Crates/") || path.starts_with("Prefabs/Resources/") ||
                            path.starts_with("Prefabs/Explosives/") || name.ends_with(".powerup") ||
                            (path.starts_with("Prefabs/Characters/") && name.ends_with(".unitActor"));
        // A template without a configuration is not part of the catalogue and may go unused.
        if (placed && configs->GetConfigFor(name) != nullptr) {
            EXPECT_TRUE(used.contains(name)) << name << " is in no level";
        }
    }
}

TEST_F(CampaignLevelsTest, EveryLevelPlacesThePlayerOnItsCentreCell) {
    for (const auto& level : AllLevels()) {
        const auto& actors = level->Enemies();
        // With 29 rows the indices run from 0 to 28, so 14 is the middle, with 14 rows on either
        // side.
        ASSERT_EQ(actors.Rows(), 29u) << level->LevelName();
        EXPECT_EQ(actors.At(14, 14), "PlayerCyberPunk.PlayerUnitActor") << level->LevelName();
        // The right name on the centre cell does not rule out another player elsewhere, so names
        // starting with "Player" are counted over the whole grid.
        const auto cells = Cells(actors);
        EXPECT_EQ(std::count_if(cells.begin(), cells.end(),
                                [](const std::string& name) { return name.starts_with("Player"); }),
                  1)
            << level->LevelName();
    }
}

TEST_F(CampaignLevelsTest, TheFirstLevelAsksOnlyForATalk) {
    const auto first = levels->GetLevels().front();
    const auto objectives = Cells(first->Objectives());
    ASSERT_EQ(objectives.size(), 1u);
    // Interactive() gives null for a wave objective, so the assertion below already proves that
    // this one is a talk.
    const auto* talk = Interactive(*configs->GetConfigFor(objectives.front()));
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->ObjectiveType, core::ObjectiveType::Interact);
    EXPECT_TRUE(talk->ObjectiveDependencies.empty());
    auto actors = Cells(first->Enemies());
    // The player stands in the same grid as the enemies and is taken out first; whatever remains
    // would be someone to fight.
    std::erase(actors, std::string("PlayerCyberPunk.PlayerUnitActor"));
    EXPECT_EQ(actors, std::vector<std::string>{})
        << "no one to fight: a new player's loadout is enough; " << talk->InteractivePrefabName
        << " comes from the objective";
}

}  // namespace
}  // namespace tarnwell::game
