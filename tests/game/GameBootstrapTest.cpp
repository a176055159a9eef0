// Scene starts driven through the real scene files: the first start, navigation, the loading
// screen, the event system, plug-ins, and what a missing or failing loader does.

#include "core/events/IEventManager.h"
#include "core/game/Game.h"
#include "core/game/IIntro.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/game/ILevelUiManager.h"
#include "core/game/ILoadoutUiManager.h"
#include "core/game/IMainMenu.h"
#include "core/game/IMapToolBuilder.h"
#include "core/game/IMultiplayerUiManager.h"
#include "core/game/IStatisticsUiManager.h"
#include "core/game/IStoreUiManager.h"
#include "core/game/IZoneUiManager.h"
#include "core/game/InputEventSystem.h"
#include "core/scene/AsyncOperationEventParameter.h"
#include "core/scene/INavigationCommand.h"
#include "core/scene/NavigationEventParameter.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Text.h"
#include "tests/game/GameScenario.h"

#include <stdexcept>

namespace tarnwell::game::testing {
namespace {

using core::Game;

// The level loader also answers for the level's player.
class LevelLoader final : public ScriptedLoader<core::ILevelMapGenerator> {
public:
    using ScriptedLoader::ScriptedLoader;
    // A null player and no enemies are answers enough here, since the tests look at whether the
    // loader ran and not at a level.
    [[nodiscard]] engine::GameObject* GetPlayer1() const override { return nullptr; }
    [[nodiscard]] std::vector<engine::GameObject*> GetEnemies() const override { return {}; }
};

// The editor's loader answers for an editor with nothing in it.
class MapToolLoader final : public ScriptedLoader<core::IMapToolBuilder> {
public:
    using ScriptedLoader::ScriptedLoader;
    // The reference points into this loader, so it stays valid as long as the loader does and
    // shows whatever SetSelectedButtonData stored last.
    [[nodiscard]] const std::optional<core::BuildToolButtonData>& SelectedButtonData() const override {
        return selected_;
    }
    void SetSelectedButtonData(std::optional<core::BuildToolButtonData> data) override {
        selected_ = std::move(data);
    }
    [[nodiscard]] std::vector<core::GridCell>& SelectedCells() override { return cells_; }
    [[nodiscard]] const std::shared_ptr<core::ILevel>& Level() const override { return level_; }
    void SetLevel(std::shared_ptr<core::ILevel> level) override { level_ = std::move(level); }
    // The manager arrives by value and is not stored, so it is destroyed as the call ends, and the
    // false answer tells the caller that nothing was registered.
    bool RegisterCategory(std::unique_ptr<core::IGridObjectManager>) override { return false; }
    [[nodiscard]] std::optional<core::ObjectGridView> GetObjectGrid(core::GridObjectCategory) const override {
        return std::nullopt;
    }
    void AddObject(core::GridObjectCategory, int, int, engine::GameObject&, glm::vec3) override {}
    void RemoveObject(core::GridObjectCategory, int, int) override {}
    [[nodiscard]] engine::GameObject* GetObject(core::GridObjectCategory, int, int) const override {
        return nullptr;
    }
    void LoadLevelContent(core::GridObjectCategory, const core::TextGrid&) override {}
    void GetLevelContent(std::shared_ptr<core::ILevel>) override {}
    void ClearSpawnedCategories() override {}
    void ClearCategory(core::TextGrid&, const std::string&, core::GridObjectCategory) override {}
    void ScanForColliders() override {}
    void Refresh() override {}
    void ToggleEnvironment() override {}

private:
    std::optional<core::BuildToolButtonData> selected_;
    std::vector<core::GridCell> cells_;
    std::shared_ptr<core::ILevel> level_;
};

// The name goes in unescaped, so it must hold no quote or backslash. "Alpha.gameplugin" gives
// {"name": "Alpha.gameplugin"}.
std::string PluginJson(const std::string& name) {
    return R"({"name": ")" + name + R"("})";
}

class GameBootstrapTest : public GameScenario {
protected:
    // Looked up afresh on each call, because a scene change replaces the bootstrap object and a
    // pointer kept from the scene before would dangle.
    [[nodiscard]] Game* FindGame() const { return world->FindObjectOfType<Game>(); }
    [[nodiscard]] engine::GameObject* Screen() const {
        Game* game = FindGame();
        return game != nullptr ? game->LoadingScreen() : nullptr;
    }
    /// What the loading screen's label shows (hidden or not).
    [[nodiscard]] std::string ScreenText() const {
        engine::GameObject* screen = Screen();
        engine::GameObject* label = screen != nullptr ? screen->FindInDescendants("Text") : nullptr;
        auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
};

TEST_F(GameBootstrapTest, TheFirstStartOpensIntroOnceMoreThenRunsTheLoaderAndThePluginsOnePerFrame) {
    Write("Prefabs/GamePlugins/Alpha.gameplugin.prefab.json", PluginJson("Alpha.gameplugin"));
    Write("Prefabs/GamePlugins/Beta.gameplugin.prefab.json", PluginJson("Beta.gameplugin"));
    Boot();
    // Neither step names a wait, so each one waits for the next frame and the loader needs more
    // than one frame to finish.
    BindLoader<core::IIntro>("Intro", {{"Loading game content..."}, {"Starting Menu"}});

    world->LoadScene("Intro");  // the sign-in screen's way in: no scene context yet
    // Zero stands for "not seen yet", so the loop keeps the first frame in which each plug-in's
    // root object is there and ignores later ones.
    std::uint64_t alphaFrame = 0;
    std::uint64_t betaFrame = 0;
    for (int i = 0; i < 30; ++i) {
        world->Step(kFrame);
        const auto frame = world->GetClock().FrameCount();
        // Roots compares the start of the name, so this also finds an instance called
        // "Alpha.gameplugin(Clone)".
        if (alphaFrame == 0 && !Roots("Alpha.gameplugin").empty())
            alphaFrame = frame;
        if (betaFrame == 0 && !Roots("Beta.gameplugin").empty())
            betaFrame = frame;
    }

    // The bare opening stores the context and navigates once; the opening it makes runs the loader.
    EXPECT_EQ(opened, (std::vector<std::string>{"Intro", "Intro"}));
    ASSERT_NE(Scenes().SceneContext(), nullptr);
    EXPECT_EQ(Scenes().SceneContext()->CurrentScene(), "Intro");
    // BindLoader binds nothing while the context does not name the scene. The first of the two
    // openings therefore makes no loader, and one is made in all.
    EXPECT_EQ(journal->made, 1);
    EXPECT_EQ(journal->loads, 1);
    EXPECT_EQ(journal->finished, 1);
    ASSERT_NE(Screen(), nullptr);
    // The screen is hidden and not destroyed, so its label can still be read and holds the text of
    // the loader's last step.
    EXPECT_FALSE(Screen()->ActiveSelf());
    EXPECT_EQ(ScreenText(), "Starting Menu");
    // Plug-ins may come in the very frame the loader ends, but not before it. The next check then
    // wants Beta exactly one frame later: Alpha in frame 5 means Beta in frame 6.
    EXPECT_GE(alphaFrame, journal->finishedFrame);
    EXPECT_EQ(betaFrame, alphaFrame + 1);
    EXPECT_EQ(Roots("Alpha.gameplugin").size(), 1u);
    EXPECT_EQ(Roots("GameEventSystem.GameConstruct").size(), 1u);
    EXPECT_TRUE(world->IsSceneLoaded("SnapshotScene"));
}

TEST_F(GameBootstrapTest, NavigationOpensOneSceneAtOnceAndAnotherBehindTheLoadingDialog) {
    Boot();
    BindLoader<core::IMainMenu>("MainMenu", {{"Loading menu"}});
    BindLoader<core::IZoneUiManager>("Zones", {{"Loading zones"}});
    BindLoader<core::ILevelUiManager>("Zone", {{"Loading zone"}});
    auto bus = world->AppScope().Resolve<core::IEventManager>();
    // Shared ownership keeps each operation readable after the scene change, when IsDone is
    // checked.
    std::vector<std::shared_ptr<engine::AsyncOperation>> dialogs;
    bus->StartListening(core::EventType::ShowDialog,
                        core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
                            const auto* dialog =
                                dynamic_cast<const core::AsyncOperationEventParameter*>(payload.get());
                            // A fatal assertion leaves just this closure and not the test. The
                            // operation is then not stored, and the size check after the trigger
                            // stops the test.
                            ASSERT_NE(dialog, nullptr);
                            dialogs.push_back(dialog->Operation);
                        }));
    OpenWithContext("MainMenu");
    Steps(3);
    ASSERT_EQ(journal->loadedIn, std::vector<std::string>{"MainMenu"});

    // The menu's "Play" button command: a plain load, opened at the end of this frame.
    auto commands = world->ActiveScene()->Scope()->ResolveAll<core::INavigationCommand>();
    // The count is asserted before commands[1] is used, and the verb after it, so that a changed
    // order of the menu's commands fails here and not in a later scene check.
    ASSERT_EQ(commands.size(), 3u);
    ASSERT_EQ(commands[1]->Verb(), "Play");
    commands[1]->Execute(std::any());
    // This step makes the switch. The new scene's loader runs in the step after it, which is why
    // the journal is not read until then.
    world->Step(kFrame);
    EXPECT_EQ(world->ActiveSceneName(), "Zones");
    EXPECT_EQ(Scenes().SceneContext()->CurrentSceneContext(), "Play");
    world->Step(kFrame);
    EXPECT_EQ(journal->loadedIn, (std::vector<std::string>{"MainMenu", "Zones"}));  // in its first frame
    EXPECT_TRUE(dialogs.empty());

    auto parameter = std::make_shared<core::NavigationEventParameter>();
    parameter->Scene = "Zone";
    parameter->SceneParameter = "Zone 1";
    // This flag picks the route behind the dialog: a ShowDialog event carries the operation, and
    // the scene opens some frames later.
    parameter->Async = true;
    bus->TriggerEvent(core::EventType::Navigate, parameter);
    world->Step(kFrame);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->SceneName(), "Zone");
    EXPECT_FALSE(dialogs[0]->IsDone());
    // Starts at one for the step already made after the trigger. The limit of ten frames ends the
    // loop if the load gets stuck, and the IsDone check then reports it.
    int frames = 1;
    while (world->ActiveSceneName() != "Zone" && frames < 10) {
        world->Step(kFrame);
        ++frames;
    }
    EXPECT_TRUE(dialogs[0]->IsDone());
    // A count of one would mean that "Zone" was already active in the frame that raised the
    // dialog, leaving the dialog no frame to be seen in.
    EXPECT_GE(frames, 2);
    world->Step(kFrame);
    EXPECT_EQ(journal->loadedIn, (std::vector<std::string>{"MainMenu", "Zones", "Zone"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"MainMenu", "Zones", "Zone"}));  // no reopening
}

TEST_F(GameBootstrapTest, ALoaderStepThatWaitsTwoSecondsKeepsTheLoadingScreenUpWithItsCurrentText) {
    Boot();
    // Two seconds at 0.1 a frame take about 20 frames, so the loop's 40 leave ample room for the
    // two short steps that follow.
    BindLoader<core::IMainMenu>("MainMenu", {{"Loading assets", [] { return engine::WaitSeconds(2.0f); }},
                                             {"Loading Store menu", [] { return engine::EndOfFrame(); }},
                                             {"Starting Menu"}});
    OpenWithContext("MainMenu");
    world->Step(kFrame);  // the bootstrap starts and runs the first step
    // Asserted because the loop calls steps.back(), which is undefined on an empty vector.
    ASSERT_EQ(journal->steps.size(), 1u);
    const double shownAt = world->GetClock().Time();
    // Negative means "still up". If the screen is not hidden within the loop, the value stays -1
    // and the difference checked below is negative, so the test fails.
    double hiddenAt = -1.0;
    for (int i = 0; i < 40 && hiddenAt < 0.0; ++i) {
        ASSERT_NE(Screen(), nullptr);
        ASSERT_TRUE(Screen()->ActiveSelf()) << "at " << world->GetClock().Time();
        // The journal notes a step's text before its wait begins, so its last entry is what the
        // label should show during that wait.
        EXPECT_EQ(ScreenText(), journal->steps.back().text);
        world->Step(kFrame);
        if (!Screen()->ActiveSelf())
            hiddenAt = world->GetClock().Time();
    }
    // The small tolerance absorbs rounding, as 0.1f has no exact binary form and the clock adds it
    // up over many frames.
    EXPECT_GE(hiddenAt - shownAt, 2.0 - 1e-6);
    EXPECT_EQ(journal->finished, 1);
    EXPECT_EQ(ScreenText(), "Starting Menu");
}

TEST_F(GameBootstrapTest, TheLoadingScreenShowsTheLoadersTextAfterEachStepUntilItIsHidden) {
    Boot();
    // The steps use three kinds of wait on purpose: 1.5 seconds (about 15 frames), the default
    // next frame, and the end of the frame. The label has to follow the text across each of them.
    BindLoader<core::IMainMenu>("MainMenu",
                                {{"Loading game content...", [] { return engine::WaitSeconds(1.5f); }},
                                 {"Loading Store menu"},
                                 {"Starting Menu", [] { return engine::EndOfFrame(); }}});
    OpenWithContext("MainMenu");
    world->Step(kFrame);  // the bootstrap starts and runs the first step
    ASSERT_NE(Screen(), nullptr);
    std::vector<std::string> shown;  // the label after each frame, one entry per change
    for (int i = 0; i < 40; ++i) {
        ASSERT_FALSE(journal->steps.empty());
        EXPECT_EQ(ScreenText(), journal->steps.back().text) << "at " << world->GetClock().Time();
        // Repeats are dropped, so 15 frames of the same text give one entry, while a text the
        // screen skipped would be missing from the final comparison.
        if (shown.empty() || shown.back() != ScreenText())
            shown.push_back(ScreenText());
        // Checked after the text is noted and before the next step, so the text of the frame that
        // hides the screen is still recorded.
        if (!Screen()->ActiveSelf())
            break;
        world->Step(kFrame);
    }
    EXPECT_FALSE(Screen()->ActiveSelf());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Loading game content...", "Loading Store menu", "Starting Menu"}));
}

TEST_F(GameBootstrapTest, ALoaderStepMayRunANestedTaskToItsEnd) {
    Boot();
    int inner = 0;
    // A coroutine lambda reaches its captures through the closure object, so the closure must
    // outlive the suspended task. Held in a local variable and captured by reference below, it
    // does. The count is 1 while the task waits and 2 once it has resumed.
    auto nested = [&inner]() -> engine::Task {
        ++inner;
        co_await engine::NextFrame();
        ++inner;
    };
    BindLoader<core::IMainMenu>(
        "MainMenu", {{"Loading assets", [&nested] { return nested().AsWait(); }}, {"Starting Menu"}});
    OpenWithContext("MainMenu");
    world->Step(kFrame);
    // The named task runs in place of the loader until it ends; only then comes the next step.
    EXPECT_EQ(inner, 1);
    // A step is journalled before its wait, so one entry means the loader is still held in the
    // first step's wait.
    EXPECT_EQ(journal->steps.size(), 1u);
    Steps(4);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(journal->steps.size(), 2u);
    EXPECT_EQ(journal->finished, 1);
}

TEST_F(GameBootstrapTest, AFailingLoaderStepEndsTheSceneStartWithTheScreenUpAndNoPlugins) {
    Write("Prefabs/GamePlugins/Alpha.gameplugin.prefab.json", PluginJson("Alpha.gameplugin"));
    Boot();
    // The second step throws when its wait is asked for: its text is journalled, but the exception
    // leaves Load before the finished count rises. The return type is spelled out because a body
    // that just throws would deduce void, which does not fit the step's function type.
    BindLoader<core::IMainMenu>(
        "MainMenu", {{"Loading assets"},
                     {"Broken", []() -> engine::WaitRequest { throw std::runtime_error("no menu model"); }}});
    // Made after Boot, so that it holds what the scene start logs and not the messages of setting
    // the world up.
    engine::LogCapture capture;
    OpenWithContext("MainMenu");
    Steps(5);
    EXPECT_TRUE(capture.ContainsPart("no menu model"));
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->ActiveSelf());
    EXPECT_TRUE(Roots("Alpha.gameplugin").empty());
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
}

TEST_F(GameBootstrapTest, MultiplayerWithoutALoaderOpensOnceAndDoesNotReloadItself) {
    // The plug-in serves as proof that the scene start went on to its end although there was no
    // loader to run.
    Write("Prefabs/GamePlugins/Alpha.gameplugin.prefab.json", PluginJson("Alpha.gameplugin"));
    // The scene without the lobby's installer, so that nothing binds its loader.
    Write(
        "Scenes/Multiplayer.scene.json",
        R"({"installers": ["CommonSceneInstaller"], "objects": [{"name": "Game", "components": [{"type": "Game"}]}]})");
    Boot();
    engine::LogCapture capture;
    OpenWithContext("Multiplayer");
    // Thirty frames give a repeated reload time to show, as a second entry in the list of openings
    // or a second log line.
    Steps(30);
    EXPECT_EQ(opened, std::vector<std::string>{"Multiplayer"});
    EXPECT_EQ(capture.Count("Game: no loader is bound for the scene Multiplayer"), 1u);
    EXPECT_EQ(Roots("Alpha.gameplugin").size(), 1u);
}

// Every listed scene asks for its own contract; a loader bound under it runs in that scene.
class SceneLoaderTableTest : public GameBootstrapTest, public ::testing::WithParamInterface<const char*> {
public:
    // The contract is a template argument, so the scene name has to be mapped to it by hand. A
    // name without a branch binds nothing, and the test then fails on the empty journal. Call it
    // after Boot, which sets the installer registry it decorates.
    void BindFor(const std::string& scene) {
        const std::vector<LoaderStep> steps{{"Loading " + scene}};
        if (scene == "Intro")
            BindLoader<core::IIntro>(scene, steps);
        if (scene == "MainMenu")
            BindLoader<core::IMainMenu>(scene, steps);
        if (scene == "Loadout")
            BindLoader<core::ILoadoutUiManager>(scene, steps);
        if (scene == "Store")
            BindLoader<core::IStoreUiManager>(scene, steps);
        if (scene == "Zones")
            BindLoader<core::IZoneUiManager>(scene, steps);
        if (scene == "Zone")
            BindLoader<core::ILevelUiManager>(scene, steps);
        // The editor and level contracts declare more methods than ScriptedLoader overrides, so
        // these two scenes name a loader class of their own.
        if (scene == "MapBuilder2")
            BindLoader<core::IMapToolBuilder, MapToolLoader>(scene, steps);
        if (scene == "Level")
            BindLoader<core::ILevelMapGenerator, LevelLoader>(scene, steps);
        if (scene == "Multiplayer")
            BindLoader<core::IMultiplayerUiManager>(scene, steps);
        if (scene == "Statistics")
            BindLoader<core::IStatisticsUiManager>(scene, steps);
    }
};

// Runs once for each name in the list below, each time with a fresh world and journal. A scene
// added to that list needs a branch in BindFor as well.
TEST_P(SceneLoaderTableTest, TheSceneRunsTheLoaderBoundUnderItsContract) {
    const std::string scene = GetParam();
    Boot();
    BindFor(scene);
    OpenWithContext(scene);
    Steps(4);
    EXPECT_EQ(journal->loadedIn, std::vector<std::string>{scene});
    EXPECT_EQ(journal->finished, 1);
    EXPECT_EQ(opened, std::vector<std::string>{scene});
    // Only the level keeps the bootstrap object without an audio listener.
    Game* game = FindGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Owner().GetComponent<engine::AudioListener>() != nullptr, scene != "Level");
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneLoaderTableTest,
                         ::testing::Values("Intro", "MainMenu", "Loadout", "Store", "Zones", "Zone",
                                           "MapBuilder2", "Level", "Multiplayer", "Statistics"));

TEST_F(GameBootstrapTest, EachSceneStartMakesOneEventSystemConstructUnlessTheSceneHasOne) {
    Boot();
    BindLoader<core::IMainMenu>("MainMenu", {{"Loading menu"}});
    BindLoader<core::IStoreUiManager>("Store", {{"Loading store"}});
    OpenWithContext("MainMenu");
    Steps(3);
    // The "(Clone)" ending marks an instance of the prefab, as opposed to the plain object the
    // bootstrap makes when the prefab is missing.
    EXPECT_EQ(Roots("GameEventSystem.GameConstruct(Clone)").size(), 1u);
    EXPECT_EQ(FindGame()->EventSystemObject(), nullptr);  // the construct's object is not kept

    // A scene that brings its own event system keeps it and gets no construct.
    engine::GameObject& own = world->CreateGameObject("Own event system");
    own.AddComponent<core::InputEventSystem>();
    // Without this the object would go away with "MainMenu", and "Store" would start without an
    // event system and make a construct.
    world->DontDestroyOnLoad(own);
    OpenWithContext("Store");
    Steps(3);
    // Covers two things: the construct made for "MainMenu" went with that scene, and "Store" made
    // no new one.
    EXPECT_TRUE(Roots("GameEventSystem.GameConstruct").empty());
    EXPECT_EQ(FindGame()->EventSystemObject(), &own);
}

TEST_F(GameBootstrapTest, WithoutTheEventSystemConstructTheBootstrapMakesAPlainOne) {
    Remove("Prefabs/GameConstructs/GameEventSystem.GameConstruct.prefab.json");
    Boot();
    BindLoader<core::IMainMenu>("MainMenu", {{"Loading menu"}});
    OpenWithContext("MainMenu");
    Steps(3);
    const auto made = Roots("GameEventSystem.GameConstruct");
    ASSERT_EQ(made.size(), 1u);
    // The exact name matters, since the prefix search above would also accept a "(Clone)" made
    // from a prefab.
    EXPECT_EQ(made[0]->Name(), "GameEventSystem.GameConstruct");
    EXPECT_NE(made[0]->GetComponent<core::InputEventSystem>(), nullptr);
    EXPECT_NE(made[0]->GetComponent<core::StandaloneInputModule>(), nullptr);
    // Unlike an instance of the construct, the plain object is kept by the bootstrap and can be
    // asked for.
    EXPECT_EQ(FindGame()->EventSystemObject(), made[0]);
}

TEST_F(GameBootstrapTest, SnapshotSceneIsOpenedOncePerSceneAndClosedWithTheSceneItJoined) {
    // Replaces the copied scene with an empty one whose sole installer is the probe, so each
    // opening of the scene raises the counter by one.
    Write("Scenes/SnapshotScene.scene.json", R"({"installers": ["SnapshotProbe"], "objects": []})");
    Boot();
    int snapshotOpenings = 0;
    // The registry exists from Boot on, and the probe has to be in it before the first scene start
    // opens "SnapshotScene".
    installers->Register("SnapshotProbe", [&](engine::Container&) { ++snapshotOpenings; });
    BindLoader<core::IMainMenu>("MainMenu", {{"Loading menu"}});
    BindLoader<core::IStoreUiManager>("Store", {{"Loading store"}});
    OpenWithContext("MainMenu");
    Steps(5);
    EXPECT_EQ(snapshotOpenings, 1);
    EXPECT_TRUE(world->IsSceneLoaded("SnapshotScene"));
    OpenWithContext("Store");
    EXPECT_EQ(world->ActiveSceneName(), "Store");
    Steps(5);
    EXPECT_EQ(snapshotOpenings, 2);
    // Four loaded scenes would mean that "MainMenu" and the snapshot scene that joined it had
    // stayed behind.
    EXPECT_EQ(world->LoadedScenes().size(), 2u);  // "Store" and its "SnapshotScene"
}

TEST_F(GameBootstrapTest, EverySceneStartSetsTheLogByBuildFlavourAndTriesTheDebugger) {
    Boot();
    BindLoader<core::IMainMenu>("MainMenu", {{"Loading menu"}});
    engine::LogCapture capture;
    // Switched off first, so that finding it on in a development build proves that the scene start
    // did it.
    engine::Log::SetEnabled(false);
    OpenWithContext("MainMenu");
    world->Step(kFrame);
#ifdef TARNWELL_DEVELOPMENT_BUILD
    EXPECT_TRUE(engine::Log::Enabled());
    // SetUp leaves just the event system construct in the folder, so the debugger is missing and
    // the attempt to make it ends in this message.
    EXPECT_EQ(capture.Count("No Debugger prefab found or could not be initialised."), 1u);
#else
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_TRUE(capture.Lines().empty());
#endif
    // The switch is static and outlasts this test, so it is put back for the tests after it. The
    // checks above are non-fatal, so a failed one does not skip this line.
    engine::Log::SetEnabled(true);
}

TEST_F(GameBootstrapTest, WithoutTheLoadingScreenTemplateTheLoaderStillRuns) {
    Remove("Prefabs/UI/LoadingScreen.UIElement.prefab.json");
    Boot();
    BindLoader<core::IMainMenu>("MainMenu", {{"Loading menu"}, {"Starting Menu"}});
    // Has to exist before the scene opens, because the missing template is reported during the
    // scene start.
    engine::LogCapture capture;
    OpenWithContext("MainMenu");
    Steps(4);
    EXPECT_TRUE(capture.Contains("Prefab not found: LoadingScreen.UIElement"));
    EXPECT_TRUE(
        capture.Contains("Game: no loading screen (LoadingScreen.UIElement); scenes load without one"));
    EXPECT_EQ(FindGame()->LoadingScreen(), nullptr);
    EXPECT_EQ(journal->finished, 1);
}

// The packaged folder itself, as the desktop program opens it: no test loader, no test files.
TEST(GameDesktopStartTest, ThePackagedGameStartsIntoIntroThroughTheBootstrapWithoutErrors) {
    // Declared before the world, so that errors logged while the world is being set up count as
    // well.
    engine::LogCapture capture;
    engine::World world;
    SetUpGameWorld(world, SourceAssets());
    world.LoadScene("Intro");
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), "Intro");
    // "Intro" is loaded without a stored context and so opens twice; one bootstrap object means
    // that the second opening replaced the first.
    EXPECT_EQ(world.FindObjectsOfType<core::Game>().size(), 1u);
    for (const engine::LogLine& line : capture.Lines()) {
        // Just the error level fails the test; lines of other levels may appear. The line's text
        // is added to say which error it was.
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

}  // namespace
}  // namespace tarnwell::game::testing
