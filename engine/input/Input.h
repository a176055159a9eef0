#pragma once
// What the player does, as the game reads it during one frame: touches, mouse, keys and the
// named axes. A WorldModule: first in every frame (BeginFrame, in the Input phase) it ends the previous
// frame's edges (key downs, touch phases) and asks its source for what happened since.
//
// Screen positions are pixels with (0,0) at the bottom-left corner, +Y up.
// Touch phases follow one finger: Began (the frame it lands), then Moved or Stationary each
// frame, then Ended or Canceled for exactly one frame. A finger that lands and lifts within
// one frame reads Began in that frame and Ended in the next. With mouse-as-touch on (the
// default) the left mouse button is one more finger.
//
// Axes: "Horizontal" (right/D +1, left/A -1) and "Vertical" (up/W +1, down/S -1) read from
// the keys, unsmoothed, in -1..1; "Mouse ScrollWheel" the wheel's vertical turn this frame, in
// kScrollWheelAxisPerNotch a notch. A source may override an axis (a script, a joystick).
//
// Typed text is what the platform's text entry produced this frame, as UTF-8: layouts, shift,
// dead keys and on-screen keyboards already applied. Text fields read it rather than keys.

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/WorldModule.h"

#include <glm/glm.hpp>

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class TouchEvent { Down, Move, Up, Cancel };

class Input final : public WorldModule {
public:
    static constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

    /// Without a source, Input reads nothing (all keys up, no touches). A source is told at
    /// once whether text entry is on (it starts off).
    explicit Input(std::unique_ptr<InputSource> source = nullptr);

    void SetSource(std::unique_ptr<InputSource> source);
    [[nodiscard]] InputSource* Source() const { return source_.get(); }

    /// Reads the devices in the Input phase.
    void RegisterPhases(PhaseSlots& slots) override;
    void BeginFrame(World& world) override;

    // ----- touches -----
    [[nodiscard]] int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at `index` (0..TouchCount()-1) in the order the fingers landed.
    [[nodiscard]] const Touch& GetTouch(int index) const;
    [[nodiscard]] std::span<const Touch> Touches() const { return touches_; }
    [[nodiscard]] bool MouseAsTouch() const { return mouseAsTouch_; }
    /// Whether the device has a touch screen (the mouse standing in for a finger does not count).
    [[nodiscard]] bool TouchScreen() const { return touchScreen_; }
    void SetTouchScreen(bool on) { touchScreen_ = on; }
    static constexpr float kScrollWheelAxisPerNotch = 25.0f;
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }

    // ----- mouse -----
    [[nodiscard]] bool GetMouseButton(int button) const { return Bit(mouseHeld_, button); }
    [[nodiscard]] bool GetMouseButtonDown(int button) const { return Bit(mouseDown_, button); }
    [[nodiscard]] bool GetMouseButtonUp(int button) const { return Bit(mouseUp_, button); }
    [[nodiscard]] glm::vec2 MousePosition() const { return mousePosition_; }
    /// Wheel movement this frame; +Y away from the player.
    [[nodiscard]] glm::vec2 MouseScrollDelta() const { return scroll_; }

    // ----- keys -----
    [[nodiscard]] bool GetKey(KeyCode key) const { return keysHeld_[Index(key)]; }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return keysDown_[Index(key)]; }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return keysUp_[Index(key)]; }

    /// -1..1; an unknown axis name logs an error (once per name) and reads 0.
    [[nodiscard]] float GetAxis(std::string_view name) const;

    // ----- typed text -----
    /// UTF-8 typed this frame (empty when nothing was typed).
    [[nodiscard]] const std::string& TypedText() const { return typed_; }
    /// True once the source has delivered any typed text; until then text fields fall back to
    /// reading letter and digit keys (a source that only reports keys).
    [[nodiscard]] bool DeliversTypedText() const { return deliversText_; }
    /// Asks the platform for text entry (shows the on-screen keyboard where there is one).
    void StartTextInput();
    void StopTextInput();
    [[nodiscard]] bool IsTextInputActive() const { return textInput_; }

    // ----- feeding: called by sources while they pump -----
    void FeedKey(KeyCode key, bool down);
    void FeedMouseButton(int button, bool down);
    void FeedMouseMove(glm::vec2 position);
    void FeedScroll(glm::vec2 delta) { scroll_ += delta; }
    /// Appends UTF-8 text to this frame's typed text.
    void FeedText(std::string_view utf8);
    /// `finger` is the source's own id of the finger; Input hands out small ids.
    void FeedTouch(std::int64_t finger, TouchEvent event, glm::vec2 position);
    /// Overrides a named axis until fed again with no value (back to the keys).
    void FeedAxis(std::string_view name, std::optional<float> value);
    /// The platform asks the program to end (window closed).
    void FeedQuit() { quit_ = true; }

private:
    struct Slot {
        std::int64_t finger;
        Touch touch;
        glm::vec2 frameStart;
        std::optional<TouchPhase> endNextFrame;  // it lifted in the frame it landed
    };

    static int Index(KeyCode key) { return static_cast<int>(key); }
    static bool Bit(const std::bitset<kMouseButtonCount>& bits, int button) {
        return button >= 0 && button < kMouseButtonCount && bits[static_cast<size_t>(button)];
    }
    void AdvanceTouches();
    void PublishTouches();
    Slot* FindSlot(std::int64_t finger);
    int FreeFingerId() const;
    [[nodiscard]] float KeyAxis(KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) const;

    std::unique_ptr<InputSource> source_;
    std::bitset<kKeyCodeCount> keysHeld_, keysDown_, keysUp_;
    std::bitset<kMouseButtonCount> mouseHeld_, mouseDown_, mouseUp_;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 scroll_{0.0f};
    std::vector<Slot> slots_;
    std::vector<Touch> touches_;
    std::vector<std::pair<std::string, float>> axisOverrides_;
    mutable std::vector<std::string> unknownAxes_;
    std::string typed_;
    bool deliversText_ = false;
    bool textInput_ = false;
    bool mouseAsTouch_ = true;
    bool touchScreen_ = false;
    bool quit_ = false;
};

}  // namespace engine
