// The multiplayer lobby and the test match controller as the game binds them: the lobby's
// layouts for the screen's shapes, the controller's contract, and the road from the lobby into the
// test match and from its result dialog back to the lobby, clicked through the window.

#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/scene/SceneContext.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/MultiplayerUiManager.h"
#include "screens/ScreenCanvas.h"
#include "screens/TestMultiplayerGameController.h"
#include "tests/screens/MenuScenario.h"
#include "tests/support/ModelCameraCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tarnwell::screens {
namespace {

using testing::MenuScenario;

// Runs the lobby and the test match controller inside the whole headless game, driven by window
// clicks, screen sizes and events. Each test boots first, since that creates the renderer and the
// navigation listener the checks read. OpenLobby then keeps the scene's manager in the fixture,
// while Controller and Settings look in whichever scene is active when they are called. The tests
// cover the layout per screen shape, the controller's calls from another scene, and the round trip
// through a level.
class MultiplayerLobbyTest : public MenuScenario {
protected:
    std::shared_ptr<MultiplayerUiManager> lobby;

    void TearDown() override {
        lobby.reset();
        MenuScenario::TearDown();
    }
    void OpenLobby() {
        OpenWithContext("Multiplayer");
        ASSERT_TRUE(UntilShown("Multiplayer", "Test Match", 4000));
        // The binding is by interface; the cast gives the concrete class, whose player, platform
        // and panels the tests read. It yields null when another implementation is bound, which
        // the assertion below catches.
        lobby = std::dynamic_pointer_cast<MultiplayerUiManager>(
            world->ActiveScene()->Scope()->Resolve<core::IMultiplayerUiManager>());
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(lobby->Player(), nullptr);
        Frames(2);
        EXPECT_TRUE(tarnwell_testing::ShowsAll(lobby->ModelCamera(), ScreenCanvas::ScreenSize(*world),
                                               {lobby->Player(), lobby->PlayerPlatform()}));
    }
    [[nodiscard]] std::shared_ptr<TestMultiplayerGameController> Controller() const {
        return world->ActiveScene()->Scope()->Resolve<TestMultiplayerGameController>();
    }
    [[nodiscard]] const core::GameSettings& Settings() const {
        return *core::FindGameSettings(
            *world->ActiveScene()->Scope()->Resolve<core::IPrefabConfigurationProvider>());
    }
};

TEST_F(MultiplayerLobbyTest, TheCharacterIsFittedToEachShapeOfTheScreen) {
    BootWithInput();
    OpenLobby();
    const core::GameSettings& s = Settings();
    EXPECT_EQ(FindButton("Main Menu") != nullptr, true) << "the way back in the top bar";
    // The player's expected position is not in the table but worked out in the loop, because its
    // rule splits the shapes differently from the layout: 1080 x 1300 and 1000 x 1000 share a
    // position but not a layout group.
    struct Case {
        glm::ivec2 size;
        glm::vec3 scale, platformScale, platformPosition;
        bool horizontal;
    };
    // Near-square and square keep the layout the screen had before (landscape, then portrait).
    const Case cases[] = {
        {{2400, 1080},
         s.ModelWideScreenScale * 2.0f,
         s.ModelPlatformWideScreenScale * 2.0f,
         s.ModelPlatformWideScreenPosition,
         true},
        {{1080, 1300}, s.ModelScale * 0.7f, s.ModelPlatformScale * 0.8f, s.ModelPlatformPosition, true},
        {{1080, 1920}, s.ModelScale, s.ModelPlatformScale, s.ModelPlatformPosition, false},
        {{1000, 1000}, s.ModelScale * 0.7f, s.ModelPlatformScale * 0.8f, s.ModelPlatformPosition, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.x << " x " << c.size.y);
        // Nothing in the test tells the lobby of the new size; it has to notice it within these
        // frames. All cases run on the same lobby, so a scale multiplied onto the previous case's
        // result, instead of onto the setting, would fail here.
        render->SetHeadlessScreenSize(c.size);
        Frames(3);
        EXPECT_EQ(lobby->Player()->GetTransform().LocalScale(), c.scale);
        // The wide position holds until the height reaches 1.35 times the width: at width 1080 the
        // limit is 1458, so 1300 still takes the wide x and 1920 takes the portrait one.
        EXPECT_EQ(lobby->Player()->GetTransform().LocalPosition().x,
                  (c.size.x > c.size.y           ? s.ModelWideScreenPosition
                   : c.size.y >= 1.35 * c.size.x ? s.ModelPosition
                                                 : s.ModelWideScreenPosition)
                      .x);
        EXPECT_EQ(lobby->PlayerPlatform()->GetTransform().LocalScale(), c.platformScale);
        EXPECT_EQ(lobby->PlayerPlatform()->GetTransform().LocalPosition(), c.platformPosition);
        engine::GameObject* group = lobby->ContentGroupPanel();
        ASSERT_NE(group, nullptr);
        // Both groups are checked, so that the switch from 1080 x 1300 to 1080 x 1920 fails if the
        // horizontal group stays beside the new vertical one.
        EXPECT_EQ(group->GetComponent<engine::HorizontalLayoutGroup>() != nullptr, c.horizontal);
        EXPECT_EQ(group->GetComponent<engine::VerticalLayoutGroup>() != nullptr, !c.horizontal);
        EXPECT_EQ(lobby->Player()->Layer(), 5);
    }
}

TEST_F(MultiplayerLobbyTest, TheContractAnswersWhatALevelEndAsksAndRefusesTheRest) {
    BootWithInput();
    OpenWithContext("Zones");  // the controller is bound in every scene
    Frames(2);
    core::IMultiplayerGameController& contract =
        *world->ActiveScene()->Scope()->Resolve<core::IMultiplayerGameController>();
    contract.ReportScore(10);
    contract.SetStatus("waiting");
    EXPECT_EQ(contract.Status(), "waiting");
    engine::Task report = contract.ReportFinalScore(42);
    report.Step();
    EXPECT_TRUE(report.Done());
    EXPECT_EQ(report.Error(), nullptr);
    EXPECT_TRUE(contract.OnMatchStatusUpdated.Empty()) << "a notification that nothing raises";
    // Wrapped in closures so that each call runs inside the throw check. Results are discarded:
    // the call itself has to throw, not something done later with what it returns.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"PlayMatch", [&] { contract.PlayMatch(); }},
        {"LaunchMatch", [&] { (void)contract.LaunchMatch(); }},
        {"GetActivePlayer", [&] { (void)contract.GetActivePlayer(); }},
        {"GetActiveMatch", [&] { (void)contract.GetActiveMatch(); }},
        {"GetMatchMetaData", [&] { (void)contract.GetMatchMetaData(); }},
        {"GetAvailableMatches", [&] { (void)contract.GetAvailableMatches(); }},
        {"GetPreviousMatches", [&] { (void)contract.GetPreviousMatches(); }},
        {"GetOnlinePlayers", [&] { (void)contract.GetOnlinePlayers(); }},
        {"GetLeaderboard", [&] { (void)contract.GetLeaderboard(); }},
        {"GetPrizes", [&] { (void)contract.GetPrizes(); }},
        {"ClaimPrize", [&] { contract.ClaimPrize("prize", "wallet"); }},
    };
    for (const auto& [name, call] : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), std::logic_error);
    }
    // Drops what was recorded so far, so the count covers one call. No frame or task step follows
    // it, so the navigation has to be raised within the call itself.
    navigations.clear();
    Controller()->ReportFinalScore(42);
    ASSERT_EQ(navigations.size(), 1u);
    EXPECT_EQ(navigations[0].Scene, "Multiplayer");
    EXPECT_FALSE(navigations[0].Async);
}

TEST_F(MultiplayerLobbyTest, FromTheLobbyIntoTheTestMatchAndFromItsResultBackToTheLobby) {
    BootWithInput();
    OpenLobby();
    Click("Test Match");
    ASSERT_FALSE(navigations.empty());
    EXPECT_EQ(navigations.back().Scene, "Level");
    EXPECT_TRUE(navigations.back().Async);
    const auto& level = Scenes().SceneContext()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelName(), "MultiplayerTest");

    bool loaded = false;
    auto bus = world->AppScope().Resolve<core::IEventManager>();
    // Listening starts after the click and the five frames it runs once the button is released, so
    // the test counts on the level needing longer than that to load.
    bus->StartListening(
        core::EventType::LevelLoaded,
        core::EventListener::FromClosure([&loaded](const core::EventPayloadPtr&) { loaded = true; }));
    for (int i = 0; i < 1500 && !loaded; ++i) Frame();
    ASSERT_TRUE(loaded) << "the test match starts";
    EXPECT_EQ(world->ActiveSceneName(), "Level");
    // The match is not played to its end: the victory dialog is raised by hand, with the payload
    // taken from the level's own scope, so its buttons come from what is bound there.
    bus->TriggerEvent(
        core::EventType::ShowOverlayDialog,
        world->ActiveScene()->Scope()->Resolve<core::IUserInterfaceStyleFacade>()->GetVictoryDialogPayload());
    ASSERT_TRUE(UntilShown("Level", "Lobby", 100)) << "the match result offers the lobby";
    Click("Lobby");
    ASSERT_TRUE(UntilShown("Multiplayer", "Test Match", 4000)) << "back in the lobby";
}

}  // namespace
}  // namespace tarnwell::screens
