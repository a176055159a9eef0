/*
 * Plays back input prepared in advance. Each scheduling method wraps one Feed* call in an action
 * and files it under a frame; Pump takes the front frame off the queue and runs its actions on the
 * Input in the order they were scheduled. Because every pump drops one frame, `at` is always
 * relative to the next pump, not to the start of the script.
 */
#include "engine/input/ScriptedInput.h"

#include <cassert>

namespace engine {

void ScriptedInput::Pump(Input& input) {
    if (frames_.empty())
        return;
    // The frame leaves the queue before its actions run, so an action that schedules more input
    // adds to a later pump and cannot disturb the list being walked.
    std::vector<Action> now = std::move(frames_.front());
    frames_.pop_front();
    for (const Action& action : now) action(input);
}

void ScriptedInput::Schedule(int at, Action action) {
    // The queue grows with empty frames up to `at`: with nothing queued, at = 2 makes three
    // frames, and the first two pumps feed nothing but still use up their turn.
    assert(at >= 0 && "scripted input cannot reach into the past");
    while (frames_.size() <= static_cast<size_t>(at)) frames_.emplace_back();
    frames_[static_cast<size_t>(at)].push_back(std::move(action));
}

void ScriptedInput::KeyDown(KeyCode key, int at) {
    Schedule(at, [key](Input& in) { in.FeedKey(key, true); });
}
void ScriptedInput::KeyUp(KeyCode key, int at) {
    Schedule(at, [key](Input& in) { in.FeedKey(key, false); });
}
// With `frames` at 0 both events land in the same frame, down before up.
void ScriptedInput::PressKey(KeyCode key, int frames, int at) {
    KeyDown(key, at);
    KeyUp(key, at + frames);
}
void ScriptedInput::MouseMove(glm::vec2 position, int at) {
    Schedule(at, [position](Input& in) { in.FeedMouseMove(position); });
}
void ScriptedInput::MouseButton(int button, bool down, int at) {
    Schedule(at, [button, down](Input& in) { in.FeedMouseButton(button, down); });
}
void ScriptedInput::Scroll(glm::vec2 delta, int at) {
    Schedule(at, [delta](Input& in) { in.FeedScroll(delta); });
}
void ScriptedInput::TouchDown(std::int64_t finger, glm::vec2 position, int at) {
    Schedule(at, [=](Input& in) { in.FeedTouch(finger, TouchEvent::Down, position); });
}
void ScriptedInput::TouchMove(std::int64_t finger, glm::vec2 position, int at) {
    Schedule(at, [=](Input& in) { in.FeedTouch(finger, TouchEvent::Move, position); });
}
void ScriptedInput::TouchUp(std::int64_t finger, glm::vec2 position, int at) {
    Schedule(at, [=](Input& in) { in.FeedTouch(finger, TouchEvent::Up, position); });
}
void ScriptedInput::TouchCancel(std::int64_t finger, glm::vec2 position, int at) {
    Schedule(at, [=](Input& in) { in.FeedTouch(finger, TouchEvent::Cancel, position); });
}

// From x = 10 to 50 over 4 frames at 0: down at 10 in frame 0, moves to 20, 30, 40 and 50 in
// frames 1 to 4, up at 50 in frame 5.
void ScriptedInput::Drag(std::int64_t finger, glm::vec2 from, glm::vec2 to, int moveFrames, int at) {
    assert(moveFrames >= 1);
    TouchDown(finger, from, at);
    for (int i = 1; i <= moveFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        TouchMove(finger, from + (to - from) * t, at + i);
    }
    TouchUp(finger, to, at + moveFrames + 1);
}

void ScriptedInput::SetAxis(std::string name, float value, int at) {
    Schedule(at, [name = std::move(name), value](Input& in) { in.FeedAxis(name, value); });
}
void ScriptedInput::ReleaseAxis(std::string name, int at) {
    // An empty optional, unlike a value of 0, marks the axis as no longer held.
    Schedule(at, [name = std::move(name)](Input& in) { in.FeedAxis(name, std::nullopt); });
}
void ScriptedInput::Quit(int at) {
    Schedule(at, [](Input& in) { in.FeedQuit(); });
}
void ScriptedInput::TypeText(std::string utf8, int at) {
    Schedule(at, [text = std::move(utf8)](Input& in) { in.FeedText(text); });
}

}  // namespace engine
