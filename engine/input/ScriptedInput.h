#pragma once
// Input a test writes down in advance, frame by frame, and the game then reads as if it came
// from the device. `at` counts frames from the next one Input begins (0: the next frame).
//
//     auto& script = static_cast<ScriptedInput&>(*input.Source());
//     script.Drag(1, {10, 10}, {50, 10}, 4);   // lands next frame, moves 4 frames, lifts

#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ScriptedInput final : public InputSource {
public:
    void Pump(Input& input) override;

    void KeyDown(KeyCode key, int at = 0);
    void KeyUp(KeyCode key, int at = 0);
    /// Down at `at`, up `frames` frames later.
    void PressKey(KeyCode key, int frames = 1, int at = 0);
    void MouseMove(glm::vec2 position, int at = 0);
    void MouseButton(int button, bool down, int at = 0);
    void Scroll(glm::vec2 delta, int at = 0);
    void TouchDown(std::int64_t finger, glm::vec2 position, int at = 0);
    void TouchMove(std::int64_t finger, glm::vec2 position, int at = 0);
    void TouchUp(std::int64_t finger, glm::vec2 position, int at = 0);
    void TouchCancel(std::int64_t finger, glm::vec2 position, int at = 0);
    /// Lands at `from` in frame `at`, moves in equal steps over the next `moveFrames` frames
    /// (the last one reaching `to`), and lifts at `to` in the frame after.
    void Drag(std::int64_t finger, glm::vec2 from, glm::vec2 to, int moveFrames, int at = 0);
    /// Holds the axis at `value` from frame `at`; ReleaseAxis hands it back to the keys.
    void SetAxis(std::string name, float value, int at = 0);
    void ReleaseAxis(std::string name, int at = 0);
    void Quit(int at = 0);
    /// UTF-8 text typed in frame `at`, as the platform's text entry would deliver it.
    void TypeText(std::string utf8, int at = 0);

    /// Whether Input has asked for text entry (the script types regardless).
    [[nodiscard]] bool TextInputRequested() const { return textInput_; }
    void SetTextInput(bool on) override { textInput_ = on; }

    /// Frames still holding scripted events.
    [[nodiscard]] size_t PendingFrames() const { return frames_.size(); }

private:
    using Action = std::function<void(Input&)>;
    void Schedule(int at, Action action);

    std::deque<std::vector<Action>> frames_;
    bool textInput_ = false;
};

}  // namespace engine
