/*
 * Checks that escape in "Level" raises one game-menu request and restores full speed, and in
 * "MainMenu" does neither, counting requests with a listener that needs the booted world.
 */
#include "core/events/IEventManager.h"
#include "core/events/payloads/GameMenuPayload.h"
#include "game/DesktopKeys.h"
#include "tests/game/GameScenario.h"

#include <gtest/gtest.h>

namespace {

using namespace tarnwell;
using game::testing::GameScenario;

class DesktopKeysTest : public GameScenario {
protected:
    int menusAsked = 0;

    void ListenForTheGameMenu() {
        world->AppScope().Resolve<core::IEventManager>()->StartListening(
            core::EventType::ShowOverlayDialog,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr& payload) {
                // Other dialogs, such as in-game alerts, are raised through the same event, so
                // only this payload type counts.
                if (std::dynamic_pointer_cast<const core::GameMenuPayload>(payload) != nullptr)
                    ++menusAsked;
            }));
    }
};

// As the level's game-menu button: the menu is asked for and the game runs at full speed again.
TEST_F(DesktopKeysTest, EscapeInTheLevelAsksForTheGameMenuAndNowhereElse) {
    Boot();
    OpenWithContext("Level");
    ASSERT_EQ(world->ActiveSceneName(), "Level");
    ListenForTheGameMenu();
    world->GetClock().SetTimeScale(0.25f);
    EXPECT_TRUE(game::OnEscapeKey(*world));
    EXPECT_EQ(menusAsked, 1);
    EXPECT_EQ(world->GetClock().TimeScale(), 1.0f);

    OpenWithContext("MainMenu");
    ASSERT_EQ(world->ActiveSceneName(), "MainMenu");
    // Slowed again so that an unchanged 0.25 shows the key left the clock alone; the counter keeps
    // its 1 from the first half.
    world->GetClock().SetTimeScale(0.25f);
    EXPECT_FALSE(game::OnEscapeKey(*world));
    EXPECT_EQ(menusAsked, 1);
    EXPECT_EQ(world->GetClock().TimeScale(), 0.25f);
}

}  // namespace
