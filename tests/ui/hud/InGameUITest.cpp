// The heads-up display's canvases hide and show with the level: the newest request of a frame
// wins, only dialogs that cover play hide them, and a canvas-less display says so.

#include "core/contracts/actors/IInteractive.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/events/payloads/GameMenuPayload.h"
#include "core/prefabs/AttachInjected.h"
#include "engine/log/Log.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/InGameUI.h"
#include "ui/hud/StickController.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarnwell::ui {
namespace {

using core::EventType;

class InGameUITest : public tarnwell_testing::HudFixture {
protected:
    // Attaches the display with its services taken from the level scope, then runs a frame so that
    // it has started before a test raises events.
    InGameUI& Display(engine::GameObject& object) {
        auto& display = core::AttachInjected<InGameUI>(object, scope);
        Frame();
        return display;
    }
    // The context is a std::any, so its stored type is part of what is tested: a character
    // pointer, a string, or nothing at all.
    static core::EventPayloadPtr Message(std::any context) {
        auto payload = std::make_shared<core::DialogPayload>();
        payload->MessageContext = std::move(context);
        return payload;
    }
};

// Only the address matters: the display tests the context's type.
core::IInteractive* const kSomeCharacter = reinterpret_cast<core::IInteractive*>(0x1000);

// Each case gets its own canvas, raises its events within one frame and checks the canvas after
// the next. The first two cases hold the same pair of events in opposite order, so their different
// results show that the later request decides.
TEST_F(InGameUITest, OnlyTheNewestRequestOfAFrameTakesEffect) {
    struct Case {
        const char* name;
        std::vector<std::pair<EventType, core::EventPayloadPtr>> events;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"close then complete",
         {{EventType::CloseDialog, nullptr}, {EventType::LevelComplete, nullptr}},
         false},
        {"complete then close",
         {{EventType::LevelComplete, nullptr}, {EventType::CloseDialog, nullptr}},
         true},
        {"failed", {{EventType::LevelFailed, nullptr}}, false},
        {"player death", {{EventType::PlayerDeath, nullptr}}, false},
        {"game menu", {{EventType::ShowOverlayDialog, std::make_shared<core::GameMenuPayload>()}}, false},
        {"a character's conversation", {{EventType::ShowOverlayDialog, Message(kSomeCharacter)}}, false},
        {"a message about something else",
         {{EventType::ShowOverlayDialog, Message(std::string("crate"))}},
         true},
        {"a message with no character", {{EventType::ShowOverlayDialog, Message(std::any())}}, true},
    };
    for (const auto& c : cases) {
        engine::GameObject* canvas = Make("PlayerCanvas.UICanvas");
        ASSERT_NE(canvas, nullptr);
        InGameUI& display = Display(*canvas);
        for (const auto& [type, payload] : c.events) bus->TriggerEvent(type, payload);
        // Requests wait in a queue until the frame. A pair of events leaves 2 and a single hiding
        // event leaves 1. A single event with the canvas still shown is one that the display
        // ignored, so 1 - 1 = 0 are waiting.
        EXPECT_EQ(display.PendingStates().size(), c.events.size() - (c.shown && c.events.size() == 1 ? 1 : 0))
            << c.name;
        Frame();
        EXPECT_EQ(display.GetCanvas()->Enabled(), c.shown) << c.name;
        // Hiding switches off the Canvas component and leaves the object itself active, so the
        // display on it can still take the event that shows it again.
        EXPECT_TRUE(canvas->ActiveSelf()) << c.name;
        EXPECT_TRUE(display.PendingStates().empty()) << c.name;
        // Destroyed and given a frame to go, so that the next case's events reach only its own
        // display.
        world.Destroy(*canvas);
        Frame();
    }
}

TEST_F(InGameUITest, AHiddenDisplayStaysHiddenUntilADialogClosesAndLogsEachChange) {
    engine::LogCapture log;
    engine::Log::SetEnabled(true);
    engine::GameObject* canvas = Make("PlayerCanvas.UICanvas");
    InGameUI& display = Display(*canvas);
    bus->TriggerEvent(EventType::LevelComplete);
    // Several frames pass without a new request. The canvas must stay off, and the list below must
    // still hold a single line for the hiding.
    Frame(5);
    EXPECT_FALSE(display.GetCanvas()->Enabled());
    bus->TriggerEvent(EventType::CloseDialog);
    Frame();
    EXPECT_TRUE(display.GetCanvas()->Enabled());
    std::vector<std::string> changes;
    for (const auto& line : log.Lines()) {
        // rfind with position 0 can match only at the start, so this is a prefix test. Lines that
        // something else logs are passed over.
        if (line.text.rfind("InGameUI: Setting", 0) == 0)
            changes.push_back(line.text);
    }
    EXPECT_EQ(changes,
              (std::vector<std::string>{"InGameUI: Setting PlayerCanvas.UICanvas(Clone) active to False",
                                        "InGameUI: Setting PlayerCanvas.UICanvas(Clone) active to True"}));
}

TEST_F(InGameUITest, WithoutACanvasItSaysSoAndADestroyedDisplayHearsNothing) {
    engine::LogCapture log;
    engine::GameObject& bare = world.CreateGameObject("Controls");
    InGameUI& display = Display(bare);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "InGameUI: No canvas found on Controls");
    // With no canvas to switch, the request must not stay queued after the frame.
    bus->TriggerEvent(EventType::LevelFailed);
    Frame();
    EXPECT_TRUE(display.PendingStates().empty());

    // This last part has no expectation of its own: it passes if the events can be raised once the
    // display is gone.
    engine::GameObject* canvas = Make("PlayerCanvas.UICanvas");
    Display(*canvas);
    world.Destroy(*canvas);
    Frame();
    // Its listeners went with it.
    bus->TriggerEvent(EventType::LevelComplete);
    bus->TriggerEvent(EventType::CloseDialog);
    Frame();
}

TEST_F(InGameUITest, TheStickIsPutAwayWhenTheLevelEnds) {
    for (const EventType end : {EventType::LevelComplete, EventType::LevelFailed, EventType::PlayerDeath}) {
        engine::GameObject* controls =
            scope.Resolve<core::IUiRepository>()->GetPrefabInstance("BlankCanvas.UICanvas");
        ASSERT_NE(controls, nullptr);
        engine::GameObject& stick = controls->CreateChild("Movement");
        core::AttachInjected<StickController>(stick, scope);
        Frame();
        // Any value other than 1 would do; it lets the check below show that the end of the level
        // restores normal speed.
        world.GetClock().SetTimeScale(0.25f);
        bus->TriggerEvent(end);
        // Checked without a frame in between, so the stick must react inside the event itself.
        // Only its own object is switched off, and the canvas above it stays active.
        EXPECT_EQ(world.GetClock().TimeScale(), 1.0f);
        EXPECT_FALSE(stick.ActiveSelf());
        EXPECT_TRUE(controls->ActiveSelf());
        world.Destroy(*controls);
        Frame();
    }
}

}  // namespace
}  // namespace tarnwell::ui
