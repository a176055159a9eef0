// The level generator through the real "Level" scene: the campaign's levels built to LevelLoaded,
// and small levels saved by the test for the edges of placement, scale, camera and environment.

#include "core/contracts/feedback/ISoundDriver.h"
#include "core/levels/Enviroment.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "feedback/SoundDriver.h"
#include "tests/level/LevelRun.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace tarnwell::level {
namespace {

using tarnwell_testing::EmptyLevel;
using tarnwell_testing::LevelRun;

constexpr int kFloorLayer = 18;
constexpr int kBoundaryLayer = 14;
// 29 cells of one unit at the default cell scale, centred on the origin.
constexpr float kCell = 1.0f;

glm::vec3 CellCentre(int row, int column) {
    return {(static_cast<float>(column) - 14.0f) * kCell, 0.0f, (static_cast<float>(row) - 14.0f) * kCell};
}

std::vector<engine::GameObject*> ObjectsOnLayer(engine::World& world, int layer) {
    std::vector<engine::GameObject*> found;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        if (o.Layer() == layer)
            found.push_back(&o);
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(o.Child(i));
    };
    for (engine::GameObject* root : world.ActiveScene()->RootObjects()) walk(*root);
    return found;
}

size_t Filled(const core::TextGrid& grid) {
    size_t n = 0;
    for (size_t r = 0; r < grid.Rows(); ++r)
        for (size_t c = 0; c < grid.Columns(); ++c) n += grid.At(r, c).empty() ? 0 : 1;
    return n;
}

TEST(LevelMapGeneratorTest, EveryBuiltInLevelLoadsWithoutAnErrorAndReadsAsAPlace) {
    LevelRun run;
    auto all = run.levels->GetLevels();
    all.push_back(run.levels->GetLevel("MultiplayerTest", "MultiplayerTest").Value());
    for (const auto& level : all) {
        SCOPED_TRACE(level->LevelName());
        const size_t errorsBefore = run.Errors().size();
        ASSERT_TRUE(run.Open(level->LevelName(), level->Zone()));
        for (size_t e = errorsBefore; e < run.Errors().size(); ++e) {
            // A first run has no saved progress, and the progress repository says so.
            if (run.Errors()[e]->text != "Error: Level Progress save file not found")
                ADD_FAILURE() << run.Errors()[e]->text;
        }
        // The texts that stand at the end of a frame; the others give way within their frame.
        for (const char* text :
             {"Loading animation clips", "Loading Asset groups", "Loading Animation asset groups",
              "Spawning environment", "Initializing Unit actor UIs"})
            EXPECT_TRUE(run.texts.contains(text)) << text;

        LevelMapGenerator& generator = *run.Generator();
        engine::World& world = run.test.world;
        // Every tile under the floor's parent, on the floor layer, at its cell; nothing left of the
        // boundaries or of the terrain grid construct.
        engine::GameObject* floor = generator.TerrainParent();
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->ChildCount(), Filled(level->Map()));
        EXPECT_EQ(floor->Layer(), kFloorLayer);
        for (auto [row, column] : {std::pair{0, 0}, std::pair{28, 28}, std::pair{3, 17}}) {
            engine::GameObject* tile = generator.GetObjectFromMapIndex(row, column);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->Layer(), kFloorLayer);
            EXPECT_EQ(tile->Parent(), floor);
            EXPECT_LT(glm::distance(tile->GetTransform().Position(), CellCentre(row, column)), 1e-3f);
        }
        EXPECT_TRUE(ObjectsOnLayer(world, kBoundaryLayer).empty());

        // The environment stands on the floor's plane at the grid's centre; its obstacles carve.
        engine::GameObject* environment = nullptr;
        for (engine::GameObject* root : world.ActiveScene()->RootObjects()) {
            if (root->Name().starts_with(level->Enviroment()->EnvironmentPrefabName() + "("))
                environment = root;
        }
        ASSERT_NE(environment, nullptr);
        EXPECT_EQ(environment->GetTransform().Position(), glm::vec3(0.0f));
        engine::GameObject* obstacles = environment->FindInDescendants("Obstacles");
        ASSERT_NE(obstacles, nullptr);
        for (auto* piece : obstacles->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const auto* obstacle = piece->Owner().GetComponent<engine::NavMeshObstacle>();
            ASSERT_NE(obstacle, nullptr) << piece->Owner().Name();
            EXPECT_TRUE(obstacle->carving);
        }

        // The player on the centre cell, on the floor, followed by the level camera, which took
        // over as the main camera; the sky box and the navigation mesh are there.
        engine::GameObject* player = generator.GetPlayer1();
        ASSERT_NE(player, nullptr);
        const glm::vec3 at = player->GetTransform().Position();
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(0.0f)), 0.5f);
        EXPECT_NEAR(at.y, 0.0f, 0.3f);
        engine::Camera* main = engine::Camera::Main(world);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->Owner().Name().starts_with("GameCamera.camera")) << main->Owner().Name();
        EXPECT_NE(world.FindObjectOfType<engine::Skybox>(), nullptr);
        const auto* nav = world.FindModule<engine::NavigationSystem>();
        ASSERT_NE(nav->MeshFor(0), nullptr);
        EXPECT_TRUE(nav->SamplePosition(at, 0.6f).has_value()) << "the player's cell is walkable";
        // Every character of the grid stands on the mesh.
        for (size_t r = 0; r < level->Enemies().Rows(); ++r) {
            for (size_t c = 0; c < level->Enemies().Columns(); ++c) {
                if (engine::GameObject* actor =
                        generator.GetUnitActor(static_cast<int>(r), static_cast<int>(c))) {
                    EXPECT_TRUE(nav->SamplePosition(actor->GetTransform().Position(), 0.6f).has_value())
                        << actor->Name();
                }
            }
        }
        // The player's heads-up canvas and its health bar over the screen.
        const auto* bar = player->GetComponentInChildren<engine::Canvas>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
        // Every enemy the grid names is built, counted and carries its bar in the world.
        size_t named = 0;
        for (size_t r = 0; r < level->Enemies().Rows(); ++r)
            for (size_t c = 0; c < level->Enemies().Columns(); ++c)
                named += level->Enemies().At(r, c).starts_with("Enemy") ? 1 : 0;
        const auto enemies = generator.GetEnemies();
        EXPECT_EQ(enemies.size(), named);
        for (engine::GameObject* enemy : enemies) {
            const auto* enemyBar = enemy->GetComponentInChildren<engine::Canvas>();
            ASSERT_NE(enemyBar, nullptr) << enemy->Name();
            EXPECT_EQ(enemyBar->GetRenderMode(), engine::RenderMode::WorldSpace);
        }
    }
    EXPECT_EQ(run.loaded, static_cast<int>(all.size()));
}

}  // namespace
}  // namespace tarnwell::level

namespace tarnwell::level {
namespace {

using tarnwell_testing::EmptyLevel;
using tarnwell_testing::LevelRun;

glm::vec3 Scale(engine::GameObject* object) {
    return object->GetTransform().LocalScale();
}

TEST(LevelMapGeneratorTest, EveryCellIsBuiltScaledAndPlacedOnTheTileOfItsCell) {
    LevelRun run;
    auto level = EmptyLevel("Cells");
    level->Map().At(28, 28) = "Default.terrain";
    level->Map().At(5, 5) = "Metal.resource";  // a tile that draws on its own object
    for (int r = 12; r <= 16; ++r)
        for (int c = 12; c <= 16; ++c) level->Map().At(r, c) = "Default.terrain";  // ground to walk on
    level->GameObjects().At(5, 5) = "WoodenCrate.gameObject";
    level->GameObjects().At(6, 6) = "WoodenCrate.gameObject";
    level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
    level->Enemies().At(20, 20) = "Droid.unitActor";
    level->Enemies().At(10, 10) = "EnemyUnitActorAvatar.Avatar";  // a plain copy named "Enemy…"
    level->Enemies().At(11, 11) = "metal.resource";               // plain copies match exactly
    level->SetUnitActorScale({2.0f, 2.0f, 2.0f});
    run.Save(*level);

    bool emptyBeforeBuild = false;
    ASSERT_TRUE(run.Open("Cells", "Tests", 600, [&](LevelMapGenerator& generator) {
        emptyBeforeBuild = generator.GetEnemies().empty() && generator.GetPlayer1() == nullptr;
    }));
    EXPECT_TRUE(emptyBeforeBuild);
    LevelMapGenerator& generator = *run.Generator();

    engine::GameObject* corner = generator.GetObjectFromMapIndex(28, 28);
    ASSERT_NE(corner, nullptr);
    EXPECT_LT(glm::distance(corner->GetTransform().Position(), CellCentre(28, 28)), 1e-3f);
    EXPECT_EQ(corner->Parent(), generator.TerrainParent());

    EXPECT_EQ(Scale(generator.GetUnitActor(20, 20)), glm::vec3(2.0f));
    EXPECT_EQ(Scale(generator.GetUnitActor(14, 14)), glm::vec3(2.0f));
    EXPECT_EQ(Scale(generator.GetGameObject(5, 5)), glm::vec3(1.0f));
    EXPECT_EQ(generator.GetUnitActor(11, 11), nullptr);

    // Without a tile a crate keeps its template's height; on a tile it stands half the tile's
    // drawn height above that.
    engine::GameObject* tile = generator.GetObjectFromMapIndex(5, 5);
    ASSERT_NE(tile, nullptr);
    const float half = tile->GetComponent<engine::Renderer>()->WorldBounds().extents.y;
    ASSERT_GT(half, 0.0f);
    const float asMade = generator.GetGameObject(6, 6)->GetTransform().Position().y;
    EXPECT_NEAR(generator.GetGameObject(5, 5)->GetTransform().Position().y, asMade + half, 1e-4f);
    EXPECT_LT(glm::distance(glm::vec2(generator.GetGameObject(5, 5)->GetTransform().Position().x,
                                      generator.GetGameObject(5, 5)->GetTransform().Position().z),
                            glm::vec2(CellCentre(5, 5).x, CellCentre(5, 5).z)),
              1e-3f);

    // Without an environment there is no environment step, and the floor still gets its mesh.
    EXPECT_FALSE(run.texts.contains("Spawning environment"));
    EXPECT_NE(run.test.world.FindModule<engine::NavigationSystem>()->MeshFor(0), nullptr);
    EXPECT_TRUE(run.log.Contains("EnviromentPrefabSpawner: Spawning 25 environmental unit actors."));

    // The one "Enemy…" object is the level's enemy, with a health bar in the world; once
    // destroyed it is no longer listed.
    const auto enemies = generator.GetEnemies();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies.front(), generator.GetUnitActor(10, 10));
    const auto* bar = enemies.front()->GetComponentInChildren<engine::Canvas>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRenderMode(), engine::RenderMode::WorldSpace);
    run.test.world.Destroy(*enemies.front());
    run.test.Steps(1);
    EXPECT_TRUE(generator.GetEnemies().empty());
}

TEST(LevelMapGeneratorTest, AWeakDeviceGetsTheLowQualityCameraWhenThereIsOneAndFewerBystanders) {
    LevelRun run(/*weakDevice=*/true);
    for (const char* camera : {"GameCamera.camera", "TopDown.camera"}) {
        auto level = EmptyLevel(std::string("Weak") + camera);
        level->SetLevelName(std::string("Weak") + (camera[0] == 'G' ? "Game" : "TopDown"));
        level->Map().At(14, 14) = "Default.terrain";
        level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
        level->SetCamera(camera);
        run.Save(*level);
    }
    struct Case {
        const char* level;
        const char* made;
    };
    for (const Case& c :
         {Case{"WeakGame", "LowQualityGameCamera.camera"}, Case{"WeakTopDown", "TopDown.camera"}}) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(run.Open(c.level, "Tests"));
        engine::GameObject* camera =
            run.test.world.AppScope().Resolve<core::ISceneManager>()->SceneContext()->Camera().Get();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->Name().starts_with(std::string(c.made) + "(")) << camera->Name();
    }
    EXPECT_EQ(run.log.Count("EnviromentPrefabSpawner: Spawning 5 environmental unit actors."), 2u);
}

TEST(LevelMapGeneratorTest, ALevelThatCannotStartSaysWhyAndTheSceneCanBeLeft) {
    LevelRun run;
    struct Case {
        const char* name;
        void (*spoil)(core::Level&);
        const char* why;
    };
    const Case cases[] = {
        {"NoPlayer", [](core::Level& l) { l.Enemies().At(14, 14) = "Droid.unitActor"; },
         "exactly one unit actor"},
        {"TwoPlayers", [](core::Level& l) { l.Enemies().At(3, 3) = "PlayerCyberPunk.PlayerUnitActor"; },
         "exactly one unit actor"},
        {"NoCamera", [](core::Level& l) { l.SetCamera(""); }, "it has no camera"},
        {"BlankTile", [](core::Level& l) { l.Map().At(2, 2) = "LevelControls.InteractionController"; },
         "draws nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = EmptyLevel(c.name);
        level->Map().At(14, 14) = "Default.terrain";
        level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
        c.spoil(*level);
        run.Save(*level);
        EXPECT_FALSE(run.Open(c.name, "Tests", 120));
        EXPECT_TRUE(
            run.log.ContainsPart(std::string("LevelMapGenerator: the level ") + c.name + " cannot start: "));
        EXPECT_TRUE(run.log.ContainsPart(c.why));
    }
    // Left for a level that plays.
    EXPECT_TRUE(run.Open("Checkpoint", "Outskirts"));
}

TEST(LevelMapGeneratorTest, TheMenuMusicEndsWhenALevelStarts) {
    LevelRun run;
    auto sound = run.test.world.AppScope().Resolve<core::ISoundDriver>();
    auto* driver = dynamic_cast<feedback::SoundDriver*>(sound.get());
    ASSERT_NE(driver, nullptr);
    sound->PlayAudioClip("ThemeTune.AudioClip", false);
    for (int i = 0; i < 120 && driver->MusicObject("ThemeTune.AudioClip") == nullptr; ++i) run.test.Steps(1);
    ASSERT_NE(driver->MusicObject("ThemeTune.AudioClip"), nullptr);

    ASSERT_TRUE(run.Open("Checkpoint", "Outskirts"));
    EXPECT_EQ(driver->MusicObject("ThemeTune.AudioClip"), nullptr);
}

}  // namespace
}  // namespace tarnwell::level
