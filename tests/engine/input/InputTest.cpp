/*
 * Checks how raw input events become the touches, mouse, key, axis and text state that a game
 * reads once per frame. The scripted tests queue events on a source, some delayed by a number of
 * frames, then step the world and read Input; an event queued after a step first shows in the next
 * one. The world owns Input, and Input owns its source, so the tests hold only borrowed pointers
 * to both. Another test pushes real SDL events through the platform queue with a hidden window,
 * and the last one checks the key mapping alone.
 */
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        auto source = std::make_unique<ScriptedInput>();
        // The pointer has to be taken before the move empties `source`. It stays usable for as
        // long as Input keeps this source.
        script = source.get();
        input = &world.AddModule(std::make_unique<Input>(std::move(source)));
        world.CreateEmptyScene("Main");
    }
    void Frame() { world.Step(1.0f / 60.0f); }

    World world;
    ScriptedInput* script = nullptr;
    Input* input = nullptr;
};

TEST_F(InputTest, AScriptedDragIsReadAsOneTouchWithPositionsAndPhases) {
    // Four moves cover (40, 20), so each one adds (10, 5). With the landing and the lift that
    // makes the six frames listed below.
    script->Drag(77, {10, 20}, {50, 40}, 4);
    struct Seen {
        TouchPhase phase;
        glm::vec2 position;
        glm::vec2 delta;
    };
    const std::vector<Seen> expected = {
        {TouchPhase::Began, {10, 20}, {0, 0}},  {TouchPhase::Moved, {20, 25}, {10, 5}},
        {TouchPhase::Moved, {30, 30}, {10, 5}}, {TouchPhase::Moved, {40, 35}, {10, 5}},
        {TouchPhase::Moved, {50, 40}, {10, 5}}, {TouchPhase::Ended, {50, 40}, {0, 0}},
    };
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        Frame();
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Fatal on purpose: GetTouch(0) below needs a touch to return.
        ASSERT_EQ(input->TouchCount(), 1);
        const Touch& t = input->GetTouch(0);
        // The source's id of 77 is not passed on. Fingers are numbered from 0 as they land.
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, expected[frame].phase);
        EXPECT_NEAR(glm::distance(t.position, expected[frame].position), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(t.deltaPosition, expected[frame].delta), 0.0f, 1e-4f);
    }
    // An ended touch is reported for exactly one frame and is gone in the next.
    Frame();
    EXPECT_EQ(input->TouchCount(), 0);
    EXPECT_EQ(script->PendingFrames(), 0u);
}

TEST_F(InputTest, AFingerThatRestsIsStationaryAndOneThatLiftsAtOnceEndsNextFrame) {
    script->TouchDown(5, {1, 1});
    // The last argument delays the event by that many frames, so finger 9 lands one frame after
    // finger 5.
    script->TouchDown(9, {7, 7}, 1);
    script->TouchUp(9, {7, 7}, 1);  // lands and lifts in one frame
    Frame();
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input->TouchCount(), 2);
    // No event came for finger 5 this frame, yet it is still down and has to be reported.
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Stationary);
    // Finger 9 landed and lifted within this frame. Only the landing shows now, and the lift is
    // held back for the next frame, so that no touch goes by unseen. Its id is 1 because finger 5
    // still holds 0.
    EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input->GetTouch(1).fingerId, 1);
    Frame();
    ASSERT_EQ(input->TouchCount(), 2);
    EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Ended);
    // Queued after the third frame, so it takes effect in the fourth, when finger 9 is already
    // gone.
    script->TouchCancel(5, {2, 2});
    Frame();
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(input->TouchCount(), 0);
}

TEST_F(InputTest, TheLeftMouseButtonIsOneMoreFinger) {
    script->MouseMove({100, 200});
    script->MouseButton(0, true, 1);
    script->MouseMove({110, 190}, 2);
    script->MouseButton(0, false, 3);
    Frame();
    // Moving the pointer with no button down is not a touch.
    EXPECT_EQ(input->TouchCount(), 0);
    EXPECT_EQ(input->MousePosition(), glm::vec2(100, 200));
    Frame();
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 200) to (110, 190) is a change of (10, -10).
    EXPECT_EQ(input->GetTouch(0).deltaPosition, glm::vec2(10, -10));
    Frame();
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);

    // With the switch off the button still reads as a button, but no longer adds a touch.
    input->SetMouseAsTouch(false);
    script->MouseButton(0, true);
    Frame();
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    EXPECT_EQ(input->TouchCount(), 0);
}

TEST_F(InputTest, KeysHaveADownFrameAHeldStretchAndAnUpFrame) {
    script->PressKey(KeyCode::Space, 2);
    // A press of two frames is down in the first, held in the first and second, and up in the
    // third, where it no longer counts as held.
    const bool down[] = {true, false, false}, held[] = {true, true, false}, up[] = {false, false, true};
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(input->GetKeyDown(KeyCode::Space), down[frame]) << frame;
        EXPECT_EQ(input->GetKey(KeyCode::Space), held[frame]) << frame;
        EXPECT_EQ(input->GetKeyUp(KeyCode::Space), up[frame]) << frame;
    }
}

TEST_F(InputTest, AxesComeFromArrowsAndWasdUnlessOverridden) {
    struct Case {
        std::vector<KeyCode> keys;
        float horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::W, KeyCode::D}, 1, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},   // opposite keys cancel
        {{KeyCode::S, KeyCode::DownArrow}, 0, -1},  // two keys of one side stay at -1
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.keys) script->KeyDown(k);
        Frame();
        EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), c.vertical);
        // The release gets a frame of its own, so that the next case starts with no key held.
        for (KeyCode k : c.keys) script->KeyUp(k);
        Frame();
    }
    script->SetAxis("Horizontal", 0.25f);
    // Values set by script are clamped to the range -1 to 1, so -3 reads as -1.
    script->SetAxis("Vertical", -3.0f);
    Frame();
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.25f);
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), -1.0f);
    // Releasing the axis hands it back to the keys, so A gives the full -1 in place of 0.25.
    script->ReleaseAxis("Horizontal");
    script->KeyDown(KeyCode::A);
    Frame();
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    LogCapture log;
    EXPECT_EQ(input->GetAxis("Jump"), 0.0f);
    // The second read returns 0 as well but must not log again.
    EXPECT_EQ(input->GetAxis("Jump"), 0.0f);
    EXPECT_EQ(log.Count("Input: unknown axis \"Jump\""), 1u);
}

TEST_F(InputTest, AQuitRequestEndsTheProgramLoop) {
    // Delayed by one frame, so the first step must leave the program running.
    script->Quit(1);
    Frame();
    EXPECT_FALSE(world.QuitRequested());
    Frame();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(InputTest, TypedTextLastsOneFrameAndTextEntryIsAskedOfTheSource) {
    // False only until the first text arrives. After that it stays true, even in a frame without
    // text, as the last check of that part shows.
    EXPECT_FALSE(input->DeliversTypedText());
    EXPECT_FALSE(script->TextInputRequested());
    script->TypeText("12.5");
    script->TypeText("-\xC3\xA9");  // "-é": a second event in the same frame appends
    script->PressKey(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(input->TypedText(), "12.5-\xC3\xA9");
    EXPECT_TRUE(input->DeliversTypedText());
    EXPECT_TRUE(input->GetKeyDown(KeyCode::Backspace));  // keys still come as keys
    Frame();
    EXPECT_EQ(input->TypedText(), "");
    EXPECT_TRUE(input->DeliversTypedText());

    input->StartTextInput();
    EXPECT_TRUE(input->IsTextInputActive());
    EXPECT_TRUE(script->TextInputRequested());
    input->StopTextInput();
    EXPECT_FALSE(script->TextInputRequested());
    // A new source starts as Input says.
    input->StartTextInput();
    auto fresh = std::make_unique<ScriptedInput>();
    // The reference is taken before the move and stays good because Input now owns the object.
    // `script` belongs to the source being replaced and is not used after this.
    ScriptedInput& next = *fresh;
    input->SetSource(std::move(fresh));
    EXPECT_TRUE(next.TextInputRequested());
}

// Platform events through the real queue: window points run top-down, the screen bottom-up.
TEST(SdlInputSourceTest, QueuedEventsBecomeScreenPositionsKeysAndFingers) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The size matters: the expected positions below come from 200 by 100.
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner block destroys the world, and with it the input source that was given the
        // window, before the window itself goes.
        World world;
        world.CreateEmptyScene("Main");
        Input& input = world.AddModule(std::make_unique<Input>(std::make_unique<SdlInputSource>(window)));
        world.Step(0.016f);  // drains what the window itself queued

        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 20;
        e.button.y = 10;
        // SDL copies the event into its queue, so `e` can be cleared and reused at once.
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_d;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 123456;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.25f;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;  // the platform's copy of the finger: skipped
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_RIGHT;
        SDL_PushEvent(&e);
        world.Step(0.016f);

        // Mouse points are whole pixels, so row 10 from the top of 100 is row 100 - 1 - 10 = 89
        // from the bottom.
        EXPECT_EQ(input.MousePosition(), glm::vec2(20, 89));
        EXPECT_TRUE(input.GetMouseButtonDown(0));
        // The right button was pressed only by the event marked SDL_TOUCH_MOUSEID, so it must stay
        // up. Counting it would report the finger twice.
        EXPECT_FALSE(input.GetMouseButton(1));
        EXPECT_TRUE(input.GetKeyDown(KeyCode::D));
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
        ASSERT_EQ(input.TouchCount(), 2);  // the mouse, then the finger
        EXPECT_EQ(input.GetTouch(0).position, glm::vec2(20, 89));
        // The platform's id of 123456 becomes 1, since the mouse took 0.
        EXPECT_EQ(input.GetTouch(1).fingerId, 1);
        EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
        // SDL gives finger positions as fractions of the window: 0.5 * 200 = 100 and (1 - 0.25) *
        // 100 = 75. There is no pixel row to subtract here, unlike for the mouse.
        EXPECT_EQ(input.GetTouch(1).position, glm::vec2(100, 75));

        // Text entry starts off whatever the platform's default, and follows Input.
        EXPECT_FALSE(SDL_IsTextInputActive());
        input.StartTextInput();
        EXPECT_TRUE(SDL_IsTextInputActive());
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array, so the copy is bounded by that array's size
        // and ends with a terminator.
        SDL_strlcpy(e.text.text, "x\xC3\xA9", sizeof e.text.text);
        SDL_PushEvent(&e);
        world.Step(0.016f);
        EXPECT_EQ(input.TypedText(), "x\xC3\xA9");
        input.StopTextInput();
        EXPECT_FALSE(SDL_IsTextInputActive());

        e = SDL_Event{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        world.Step(0.016f);
        EXPECT_TRUE(world.QuitRequested());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(KeyCodeTest, PlatformKeysMapToGameKeys) {
    EXPECT_EQ(KeyCodeFromSdl(SDLK_a), KeyCode::A);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_z), KeyCode::Z);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_5), KeyCode::Alpha5);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_F12), KeyCode::F12);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_LEFT), KeyCode::LeftArrow);
    // A key without a counterpart maps to None.
    EXPECT_EQ(KeyCodeFromSdl(SDLK_CAPSLOCK), KeyCode::None);
}

}  // namespace
}  // namespace engine
