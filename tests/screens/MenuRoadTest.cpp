// The road through the menus as a player takes it, clicked with the mouse through the window:
// sign-in, intro, the main menu, "Play", a zone, its level, and back to the main menu; and the
// zone screen's rules on open, locked and self-starting levels.

#include "core/levels/LevelProgress.h"
#include "core/scene/ISceneManager.h"
#include "progress/LevelProgressRecord.h"
#include "screens/LevelUiManager.h"
#include "screens/ThreeDimentionalMainMenu.h"
#include "tests/screens/MenuScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tarnwell::screens {
namespace {

using testing::MenuScenario;
namespace fs = std::filesystem;

class MenuRoadTest : public MenuScenario {
protected:
    void Completed(const std::string& level, int stars) {
        core::LevelProgress progress;
        progress.Name = level;
        progress.starsAwarded = stars;
        progress.lastCompletedOn = "2026-12-01T10:00:00.0000000Z";
        auto bytes = progress::EncodeLevelProgress(progress);
        ASSERT_TRUE(bytes);
        fs::create_directories(DataPath());
        std::ofstream(DataPath() / (level + ".levelprogress"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.Value().data()),
                   static_cast<std::streamsize>(bytes.Value().size()));
    }
    /// A built-in zone of one level, open by its name: a copy of the first level.
    void AddZoneOfOneLevel() {
        std::ifstream in(root / "Zones/Checkpoint.level");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"\"Zone\": \"Outskirts\"", "\"Zone\": \"Range test\""},
              {"\"LevelName\": \"Checkpoint\"", "\"LevelName\": \"RangeTest\""},
              {"\"OrderIndex\": 1,", "\"OrderIndex\": 11,"}}) {
            const size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        }
        std::ofstream(root / "Zones/RangeTest.level") << text;
    }
    [[nodiscard]] std::shared_ptr<core::ISceneContext> Context() const { return Scenes().SceneContext(); }
    [[nodiscard]] std::vector<std::string> Navigated() const {
        std::vector<std::string> out;
        for (const auto& n : navigations) out.push_back(n.Scene);
        return out;
    }
    /// Straight to the main menu, or from the sign-in through the intro, which leaves the
    /// thumbnails cached.
    void OpenMainMenu(bool throughIntro = false) {
        BootWithInput();
        if (throughIntro)
            world->LoadScene("SignIn");
        else
            OpenWithContext("MainMenu");
        ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000));
    }
    [[nodiscard]] std::shared_ptr<LevelUiManager> ZoneScreen() const {
        engine::Scene* scene = world->FindScene("Zone");
        return scene != nullptr && scene->Scope() != nullptr ? scene->Scope()->TryResolve<LevelUiManager>()
                                                             : nullptr;
    }
};

TEST_F(MenuRoadTest, FromSignInThroughTheMenusIntoTheFirstLevelAndBackToTheMainMenu) {
    BootWithInput();
    world->LoadScene("SignIn");
    ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000));
    EXPECT_NE(FindButton("Points"), nullptr);
    EXPECT_NE(FindButton("Money"), nullptr);
    EXPECT_NE(FindButton("Gems"), nullptr);

    Click("Play");
    ASSERT_TRUE(UntilShown("Zones", "Outskirts"));
    EXPECT_EQ(Context()->CurrentLevel(), nullptr);
    for (const char* zone : {"Docks", "Citadel"}) EXPECT_TRUE(FindButton(zone)->IsLocked()) << zone;

    Click("Outskirts");
    // Only the zone's first level is open: the zone screen starts it by itself.
    for (int i = 0; i < 600 && world->ActiveSceneName() != "Level"; ++i) Frame();
    ASSERT_EQ(world->ActiveSceneName(), "Level");
    ASSERT_NE(Context()->CurrentLevel(), nullptr);
    EXPECT_EQ(Context()->CurrentLevel()->LevelName(), "Checkpoint");
    EXPECT_EQ(Context()->CurrentZone(), "Outskirts");
    EXPECT_EQ(Context()->CurrentSceneContext(), "Checkpoint");
    Frames(100);  // the level builds and plays

    // Home from the level, as its menu and result dialogs leave it.
    auto home = std::make_shared<core::NavigationEventParameter>();
    home->Scene = "MainMenu";
    home->SceneParameter = "Main Menu";
    world->AppScope().Resolve<core::IEventManager>()->TriggerEvent(core::EventType::Navigate, home);
    ASSERT_TRUE(UntilShown("MainMenu", "Play"));

    EXPECT_EQ(Navigated(), (std::vector<std::string>{"MainMenu", "Zones", "Zone", "Level", "MainMenu"}));
    std::vector<std::string> scenes = opened;
    scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    EXPECT_EQ(scenes, (std::vector<std::string>{"Intro", "MainMenu", "Zones", "Zone", "Level", "MainMenu"}));
    const std::vector<std::string> menuTexts = TextsOf("MainMenu");
    for (const char* text :
         {"Loading animation clips", "Loading asset groups", "Loading animation asset groups"})
        EXPECT_NE(std::find(menuTexts.begin(), menuTexts.end(), text), menuTexts.end()) << text;
    EXPECT_EQ(TextsOf("Zones").back(), "Getting levels for zone: Citadel");
    EXPECT_EQ(TextsOf("Zone").back(), "Getting level data for level: Yard");
}

TEST_F(MenuRoadTest, ALockedLevelDoesNothingAndAnOpenOneShowsItsStarsAndStartsTheLevel) {
    Completed("Checkpoint", 3);
    OpenMainMenu(true);
    Click("Play");
    ASSERT_TRUE(UntilShown("Zones", "Outskirts"));
    Click("Outskirts");
    ASSERT_TRUE(UntilShown("Zone", "Yard"));
    const auto screen = ZoneScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->LevelCommands().size(), 3u);
    EXPECT_EQ(screen->LevelCommands()[0]->MetaData().size(), 3u) << "three stars earned";
    EXPECT_TRUE(screen->LevelCommands()[1]->MetaData().empty());
    EXPECT_NE(screen->LevelCommands()[0]->Image(), nullptr) << "the environment's thumbnail";
    ASSERT_TRUE(FindButton("Yard")->IsLocked());

    const size_t before = navigations.size();
    Click("Yard");
    Frames(5);
    EXPECT_EQ(navigations.size(), before) << "a locked level's button does nothing";
    EXPECT_EQ(world->ActiveSceneName(), "Zone");
    EXPECT_EQ(Context()->CurrentLevel(), nullptr);

    Click("Depot");
    ASSERT_EQ(navigations.size(), before + 1);
    EXPECT_EQ(navigations.back().Scene, "Level");
    EXPECT_TRUE(navigations.back().Async);
    EXPECT_EQ(Context()->CurrentLevel()->LevelName(), "Depot");
}

TEST_F(MenuRoadTest, AZoneOfOneLevelStartsItAndSeveralStartsInOneBuildMakeOneNavigation) {
    AddZoneOfOneLevel();
    OpenMainMenu();
    Click("Play");
    ASSERT_TRUE(UntilShown("Zones", "Range test"));
    EXPECT_EQ(TextsOf("Zones").back(), "Getting levels for zone: Range test");
    const size_t before = navigations.size();
    Click("Range test");
    for (int i = 0; i < 300 && world->ActiveSceneName() != "Level"; ++i) Frame();
    ASSERT_EQ(world->ActiveSceneName(), "Level");
    ASSERT_EQ(navigations.size(), before + 2) << "the zone, then its one level";
    EXPECT_EQ(navigations.back().SceneParameter, "RangeTest");

    // Back to the zone with the level still in the context: the held level, the zone's only
    // level and its only open level would each start it.
    navigations.clear();
    Context()->SetCurrentScene("Zone");
    world->LoadScene("Zone");
    Frame();
    ASSERT_EQ(world->ActiveSceneName(), "Zone");
    for (int i = 0; i < 300 && world->ActiveSceneName() != "Level"; ++i) Frame();
    ASSERT_EQ(world->ActiveSceneName(), "Level");
    EXPECT_EQ(Navigated(), (std::vector<std::string>{"Level"}));
}

}  // namespace
}  // namespace tarnwell::screens
