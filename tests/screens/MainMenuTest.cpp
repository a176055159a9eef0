// The main menu as the game builds it: the real scene, installers, templates, catalogue and save,
// headless, with the mouse through the window.

#include "core/contracts/feedback/ISoundDriver.h"
#include "core/events/payloads/InventoryItemEventPayload.h"
#include "screens/ThreeDimentionalMainMenu.h"
#include "tests/screens/MenuScenario.h"

#include "core/scene/NavigationCommand.h"

#include <gtest/gtest.h>

namespace tarnwell::screens {
namespace {

using testing::kScreenWidth;
using testing::MenuScenario;

// Opens the main menu with simulated input and checks the scene it builds, its buttons and the
// character's idle actions. OpenMenu boots the game, waits for "Play", takes the menu from the
// active scene's scope and only then listens for item events, so those raised during opening are
// not recorded. The idle test calls the action directly with a chosen draw and time, so its result
// does not depend on chance or on the clock.
class MainMenuTest : public MenuScenario {
protected:
    std::shared_ptr<ThreeDimentionalMainMenu> menu;
    std::vector<core::EventType> itemEvents;

    void TearDown() override {
        menu.reset();  // a scene service: it goes before the world
        MenuScenario::TearDown();
    }

    // The application's event bus calls back into this fixture, and each listener notes its own
    // event type, so itemEvents keeps the order in which items were raised and lowered.
    void OpenMenu() {
        BootWithInput();
        OpenWithContext("MainMenu");
        ASSERT_TRUE(UntilShown("MainMenu", "Play"));
        menu = world->ActiveScene()->Scope()->Resolve<ThreeDimentionalMainMenu>();
        auto bus = world->AppScope().Resolve<core::IEventManager>();
        for (auto type :
             {core::EventType::InventoryItemActivated, core::EventType::InventoryItemDeActivated}) {
            bus->StartListening(
                type, core::EventListener::FromClosure(
                          [this, type](const core::EventPayloadPtr&) { itemEvents.push_back(type); }));
        }
    }
    // Counts root objects whose name matches exactly; a copy with "(Clone)" at its end is a
    // different name here.
    [[nodiscard]] size_t RootsNamed(const std::string& name) const {
        size_t count = 0;
        for (engine::GameObject* root : world->ActiveScene()->RootObjects())
            count += root->Name() == name ? 1 : 0;
        return count;
    }
};

TEST_F(MainMenuTest, TheCharacterStandsOnItsPedestalSeenByTheMenuCameraBehindTheMoneyPanelAndTheBar) {
    OpenMenu();
    Frames(20);  // the model settles on the pedestal
    ASSERT_TRUE(menu->Loaded());
    ASSERT_NE(menu->Player(), nullptr);
    ASSERT_NE(menu->PlayerPlatform(), nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // allows for anything added after the name.
    EXPECT_EQ(menu->Player()->Name().rfind("PlayerCyberPunk.PlayerUnitActor", 0), 0u);
    const float feet = menu->Player()->GetTransform().Position().y;
    EXPECT_GT(feet, menu->PlayerPlatform()->GetTransform().Position().y) << "on the pedestal, not through it";
    EXPECT_LT(feet, 1.0f);

    engine::Camera* camera = menu->MainCanvas()->WorldCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Owner().Name().rfind("3DUICamera.camera", 0), 0u);
    EXPECT_EQ(camera->Owner().Tag(), "MainCamera");
    // Aims one unit above the character's origin, at the body and not the feet, before projecting
    // to pixels.
    const glm::vec3 model =
        camera->WorldToScreenPoint(menu->Player()->GetTransform().Position() + glm::vec3(0, 1, 0));
    EXPECT_NEAR(model.x, kScreenWidth / 2.0f, 20.0f) << "the character stands in the middle";
    EXPECT_GT(model.z, 0.0f) << "in front of the camera";

    EXPECT_FALSE(menu->LoadoutCanvas()->Owner().ActiveSelf());
    EXPECT_FALSE(menu->StoreCanvas()->Owner().ActiveSelf());
    // The environment may carry either name, so the two counts are added: the sum must be 1, which
    // rules out both a missing one and a second copy.
    EXPECT_EQ(RootsNamed("UI.enviroment(Clone)") + RootsNamed("UI.enviroment"), 1u);
    for (const char* verb : {"Gems", "Money", "Points", "Play"}) EXPECT_NE(FindButton(verb), nullptr) << verb;
    // "Loadout" and "Shop" switch the menu's own views; the separate scenes get no button.
    for (const char* verb : {"Loadout", "Shop"}) {
        ASSERT_NE(FindButton(verb), nullptr) << verb;
        EXPECT_EQ(FindButton(verb)->Command()->Verb(), verb);
        // The cast gives null when the command is of another type, which shows that the button
        // does not load a separate scene.
        EXPECT_EQ(dynamic_cast<core::NavigationCommand*>(FindButton(verb)->Command().get()), nullptr) << verb;
    }
}

TEST_F(MainMenuTest, ASecondInitialiseMakesNothingAndPointsOpensStatisticsAfterItsDelay) {
    OpenMenu();
    // The number of canvases is noted before the second call and compared after a frame, so one
    // made late would be seen too.
    const size_t canvases = RootsNamed("MainMenuCanvas");
    menu->Initialize();
    Frame();
    EXPECT_EQ(RootsNamed("MainMenuCanvas"), canvases);
    EXPECT_EQ(canvases, 1u);

    Click("Points");
    // Checked first, because back() on an empty vector is undefined.
    ASSERT_FALSE(navigations.empty());
    EXPECT_EQ(navigations.back().Scene, "Statistics");
    EXPECT_FALSE(navigations.back().Async);
}

TEST_F(MainMenuTest, TheIdleDrawRaisesTheItemStrictlyInsideFourteenToTwentyEightAndGesturesOtherwise) {
    OpenMenu();
    Frames(5);
    struct Case {
        int r;
        core::EventType expected;
    };
    // Raised and lowered in turn: an item already raised is not raised again.
    for (const Case c : {Case{15, core::EventType::InventoryItemActivated},
                         Case{14, core::EventType::InventoryItemDeActivated},
                         Case{27, core::EventType::InventoryItemActivated},
                         Case{28, core::EventType::InventoryItemDeActivated}}) {
        SCOPED_TRACE(c.r);
        // Half a second past the wait: with a draw of 15 the action is due 15.5 seconds after the
        // last one. The call below at exactly 15 seconds must do nothing, and must leave the last
        // action time unchanged for the next call.
        const double now = menu->LastActionTime() + c.r + 0.5;
        itemEvents.clear();
        menu->IdleAction(c.r, menu->LastActionTime() + c.r);
        EXPECT_TRUE(itemEvents.empty()) << "not before more than r seconds";
        menu->IdleAction(c.r, now);
        ASSERT_EQ(itemEvents.size(), 1u);
        EXPECT_EQ(itemEvents[0], c.expected);
        EXPECT_DOUBLE_EQ(menu->LastActionTime(), now) << "the wait starts again";
    }
}

}  // namespace
}  // namespace tarnwell::screens
