// The installers of the real scene files: each scene installer binds only when the scene context
// names its own scene, so every scene lists all of them.

#include "core/contracts/ui/IUiRepository.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/IGamePluginsRepository.h"
#include "core/scene/INavigationCommand.h"
#include "tests/game/GameScenario.h"

#include <utility>

namespace tarnwell::game::testing {
namespace {

using Navigation = std::pair<std::string, std::string>;  // label, destination

// One row holds what a scene's own installer must add to the scope. Both lists are compared whole,
// so order counts as much as content, and an empty list is an expectation too: "Intro" must offer
// no navigation at all.
struct SceneBindings {
    const char* scene;
    std::vector<Navigation> navigation;
    std::vector<std::string> contents;  // after the common "MessageContentStrategy.UIContentStrategy"
};

// Label and destination are separate values: in "MainMenu" the label "Shop" leads to "Store" and
// "Play" leads to "Zones". A new binding in a scene's installer needs its entry here at the place
// where the container lists it.
const SceneBindings kScenes[] = {
    {"Intro", {}, {}},
    {"MainMenu",
     {{"Loadout", "Loadout"}, {"Play", "Zones"}, {"Shop", "Store"}},
     {"ChestOpenContentStrategy.UIContentStrategy", "ChestItemContentStrategy.UIContentStrategy"}},
    {"Loadout", {{"Main Menu", "MainMenu"}, {"Play Game", "Zones"}}, {}},
    {"Store", {{"Main Menu", "MainMenu"}, {"Loadout", "Loadout"}}, {}},
    {"Zones", {{"Main Menu", "MainMenu"}}, {}},
    {"Zone",
     {{"Main Menu", "MainMenu"}, {"Zones", "Zones"}},
     {"LoadingDialogContentStrategy.UIContentStrategy"}},
    {"Statistics", {{"Main Menu", "MainMenu"}}, {}},
    {"Level",
     {},
     {"LoadingDialogContentStrategy.UIContentStrategy", "LevelCompletedContentStrategy.UIContentStrategy",
      "LevelFailedContentStrategy.UIContentStrategy", "GameMenu.UIContentStrategy"}},
    {"MapBuilder2",
     {},
     {"LoadingDialogContentStrategy.UIContentStrategy", "LevelSettingsContentStrategy.UIContentStrategy",
      "LoadLevelContentStrategy.UIContentStrategy", "LevelNameDialogContentStrategy.UIContentStrategy"}},
    {"Multiplayer", {{"Main Menu", "MainMenu"}}, {}},
};

class SceneInstallersTest : public GameScenario {
protected:
    // Reads the commands in the order the container lists them. The delay of 0.3 is checked in
    // passing, so a caller that only wants the pairs tests it as well; with an empty list nothing
    // is checked.
    static std::vector<Navigation> NavigationOf(engine::Container& scope) {
        std::vector<Navigation> out;
        for (const auto& command : scope.ResolveAll<core::INavigationCommand>()) {
            out.emplace_back(command->Verb(), command->Destination());
            EXPECT_FLOAT_EQ(command->ExecutionDelay(), 0.3f) << command->Verb();
        }
        return out;
    }
    // The content names are plain strings bound under the identifier "ContentStrategy", so only a
    // request with that identifier finds them.
    static std::vector<std::string> ContentsOf(engine::Container& scope) {
        std::vector<std::string> out;
        for (const auto& text : scope.ResolveAllId<std::string>("ContentStrategy")) out.push_back(*text);
        return out;
    }
};

TEST_F(SceneInstallersTest, EachSceneInstallerBindsOnlyWhenTheContextNamesItsScene) {
    const std::string common = "MessageContentStrategy.UIContentStrategy";
    for (const SceneBindings& row : kScenes) {
        SCOPED_TRACE(row.scene);
        // A fresh game each time: a bootstrap left running would start navigations of its own.
        Boot();
        // The context has to be set before the scope opens, because the installers look at it
        // while they bind.
        SetContext(row.scene);
        engine::Container& own = OpenScope(row.scene);
        // The common entry comes first in the list the scope returns. For "Zone" the expected
        // result is therefore two names, the message strategy and then the loading dialog.
        std::vector<std::string> contents{common};
        contents.insert(contents.end(), row.contents.begin(), row.contents.end());
        EXPECT_EQ(NavigationOf(own), row.navigation);
        EXPECT_EQ(ContentsOf(own), contents);
        EXPECT_TRUE(own.ResolveAll<std::string>().empty()) << "named texts stay out of unnamed lists";

        // The same scene opened while the context names no scene of an installer: common only.
        Boot();
        SetContext("Elsewhere");
        engine::Container& other = OpenScope(row.scene);
        EXPECT_TRUE(NavigationOf(other).empty());
        EXPECT_EQ(ContentsOf(other), std::vector<std::string>{common});
    }
}

TEST_F(SceneInstallersTest, WithNoContextOnlyTheCommonServicesExist) {
    Boot();
    // The scene is the same as in the "MainMenu" row, but no context was set, so its three
    // navigation commands and two chest contents must be missing.
    engine::Container& scope = OpenScope("MainMenu");
    EXPECT_TRUE(NavigationOf(scope).empty());
    EXPECT_EQ(ContentsOf(scope), std::vector<std::string>{"MessageContentStrategy.UIContentStrategy"});
    EXPECT_NE(scope.TryResolve<core::IUiRepository>(), nullptr);
    EXPECT_NE(scope.TryResolve<core::IGameConstructsRepository>(), nullptr);
    EXPECT_NE(scope.TryResolve<core::IGamePluginsRepository>(), nullptr);
}

TEST_F(SceneInstallersTest, SceneServicesAreSinglesOfTheirSceneAndEndWithIt) {
    Boot();
    SetContext("MainMenu");
    auto first = OpenScope("MainMenu").Resolve<core::IUiRepository>();
    // Asking again through the active scene gives the same object, which shows both that the
    // service is a single and that the opened scope is the active scene's.
    EXPECT_EQ(world->ActiveScene()->Scope()->Resolve<core::IUiRepository>(), first);
    std::weak_ptr<core::IUiRepository> watch = first;
    // The test has to let go of its own reference, or the service would stay alive whatever the
    // scene does and the watch could not expire.
    first.reset();
    // Opening the scene again ends the first one. The expired watch is the proof of that;
    // comparing addresses would not be, since a new object may be given the memory of the old.
    auto second = OpenScope("MainMenu").Resolve<core::IUiRepository>();
    EXPECT_TRUE(watch.expired());
    EXPECT_NE(second, nullptr);
}

}  // namespace
}  // namespace tarnwell::game::testing
