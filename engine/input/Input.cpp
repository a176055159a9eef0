/*
 * Turns the events a source feeds into a per-frame state the game can query. BeginFrame clears the
 * last frame's edges, ages the touches, lets the source pump its events through the Feed methods,
 * and then publishes the touches. Slots hold the working state of each finger, while `touches_` is
 * the copy readers see until the next frame. Held keys, held buttons and axis overrides persist
 * between frames.
 */
#include "engine/input/Input.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {
namespace {

// The mouse's finger key cannot clash with a platform finger id, which are never negative.
constexpr std::int64_t kMouseFinger = std::numeric_limits<std::int64_t>::min();
// Capacity reserved up front, not a limit: more fingers only make the vectors grow.
constexpr size_t kTypicalFingers = 10;

}  // namespace

Input::Input(std::unique_ptr<InputSource> source) {
    slots_.reserve(kTypicalFingers);
    touches_.reserve(kTypicalFingers);
    SetSource(std::move(source));
}

void Input::SetSource(std::unique_ptr<InputSource> source) {
    source_ = std::move(source);
    // Platforms differ in whether text entry starts on; every source starts as Input says.
    if (source_)
        source_->SetTextInput(textInput_);
}

void Input::RegisterPhases(PhaseSlots& slots) {
    slots.Add(FramePhase::Input, [this](World& world) { BeginFrame(world); });
}

void Input::BeginFrame(World& world) {
    // Only edges and per-frame sums are cleared; the held bits stay, since sources report changes.
    keysDown_.reset();
    keysUp_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    scroll_ = glm::vec2(0.0f);
    typed_.clear();
    // Must precede the pump, because FeedTouch measures movement from the `frameStart` set here
    // and relies on the phases already being aged.
    AdvanceTouches();
    if (source_)
        source_->Pump(*this);
    PublishTouches();
    if (quit_) {
        quit_ = false;
        world.RequestQuit();
    }
}

void Input::AdvanceTouches() {
    // An ended touch has been published for its one frame and goes now. A finger that landed and
    // lifted in frame 1 reads Began there, is switched to its end phase below in frame 2, and is
    // erased here in frame 3.
    std::erase_if(slots_, [](const Slot& s) {
        return !s.endNextFrame &&
               (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled);
    });
    for (Slot& s : slots_) {
        s.touch.deltaPosition = glm::vec2(0.0f);
        s.frameStart = s.touch.position;
        if (s.endNextFrame) {
            s.touch.phase = *s.endNextFrame;
            s.endNextFrame.reset();
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
    }
}

void Input::PublishTouches() {
    touches_.clear();
    for (const Slot& s : slots_) touches_.push_back(s.touch);
}

// The index is checked only by an assert, so callers must keep it in range. The reference holds
// until the next BeginFrame refills `touches_`.
const Touch& Input::GetTouch(int index) const {
    assert(index >= 0 && index < TouchCount() && "touch index out of range");
    return touches_[static_cast<size_t>(index)];
}

Input::Slot* Input::FindSlot(std::int64_t finger) {
    for (Slot& s : slots_) {
        // Finished touches are passed over, so a platform that reuses a finger id at once gets a
        // new slot instead of reviving the old one.
        const bool over = s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
        if (s.finger == finger && !over)
            return &s;
    }
    return nullptr;
}

// Hands out the smallest id not in use: with 0 and 2 taken, the next finger gets 1. An ended touch
// keeps its id until its slot is erased.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.touch.fingerId == id; });
        if (!used)
            return id;
    }
}

void Input::FeedTouch(std::int64_t finger, TouchEvent event, glm::vec2 position) {
    Slot* slot = FindSlot(finger);
    if (event == TouchEvent::Down && slot == nullptr) {
        Touch touch;
        touch.fingerId = FreeFingerId();
        touch.position = position;
        touch.phase = TouchPhase::Began;
        slots_.push_back({finger, touch, position, std::nullopt});
        return;
    }
    if (slot == nullptr || slot->endNextFrame)
        return;  // a lift or move of a finger we never saw land
    Touch& t = slot->touch;
    t.position = position;
    // Measured from the start of the frame, so several moves do not add up wrongly: from x 100 to
    // 110 and then 130 gives 30. In the landing frame the delta stays zero.
    if (t.phase != TouchPhase::Began)
        t.deltaPosition = position - slot->frameStart;
    switch (event) {
        case TouchEvent::Down:
        case TouchEvent::Move:
            // Began outlasts moves within the landing frame, or the game would miss the landing.
            if (t.phase != TouchPhase::Began)
                t.phase = TouchPhase::Moved;
            break;
        case TouchEvent::Up:
        case TouchEvent::Cancel: {
            const TouchPhase end = event == TouchEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            if (t.phase == TouchPhase::Began) {
                // The end waits a frame so that both Began and the end phase are seen.
                slot->endNextFrame = end;
            } else {
                t.phase = end;
            }
            break;
        }
    }
}

void Input::FeedKey(KeyCode key, bool down) {
    if (key == KeyCode::None)
        return;
    const int i = Index(key);
    // An edge needs a change of state, so key repeat raises no further downs. A press and release
    // within one pump sets both edges while the key reads as not held.
    if (down && !keysHeld_[i])
        keysDown_[i] = true;
    if (!down && keysHeld_[i])
        keysUp_[i] = true;
    keysHeld_[i] = down;
}

void Input::FeedText(std::string_view utf8) {
    if (utf8.empty())
        return;
    typed_.append(utf8);
    deliversText_ = true;
}

void Input::StartTextInput() {
    if (textInput_)
        return;
    // Remembered even without a source; SetSource passes it on to the next one.
    textInput_ = true;
    if (source_)
        source_->SetTextInput(true);
}

void Input::StopTextInput() {
    if (!textInput_)
        return;
    textInput_ = false;
    if (source_)
        source_->SetTextInput(false);
}

void Input::FeedMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtonCount)
        return;
    const auto b = static_cast<size_t>(button);
    if (down && !mouseHeld_[b])
        mouseDown_[b] = true;
    if (!down && mouseHeld_[b])
        mouseUp_[b] = true;
    const bool was = mouseHeld_[b];
    mouseHeld_[b] = down;
    // Only a real change reaches the touch, so a repeated report cannot land or lift the finger
    // twice.
    if (mouseAsTouch_ && button == 0 && was != down) {
        FeedTouch(kMouseFinger, down ? TouchEvent::Down : TouchEvent::Up, mousePosition_);
    }
}

void Input::FeedMouseMove(glm::vec2 position) {
    mousePosition_ = position;
    if (mouseAsTouch_ && mouseHeld_[0])
        FeedTouch(kMouseFinger, TouchEvent::Move, position);
}

void Input::FeedAxis(std::string_view name, std::optional<float> value) {
    auto it = std::find_if(axisOverrides_.begin(), axisOverrides_.end(),
                           [&](const auto& a) { return a.first == name; });
    // No value removes the override, and the axis goes back to its built-in reading.
    if (!value) {
        if (it != axisOverrides_.end())
            axisOverrides_.erase(it);
        return;
    }
    const float v = std::clamp(*value, -1.0f, 1.0f);
    if (it != axisOverrides_.end()) {
        it->second = v;
    } else {
        axisOverrides_.emplace_back(std::string(name), v);
    }
}

float Input::KeyAxis(KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) const {
    // Two keys for the same direction still count as 1, and opposite directions cancel to 0.
    const float plus = GetKey(plusA) || GetKey(plusB) ? 1.0f : 0.0f;
    const float minus = GetKey(minusA) || GetKey(minusB) ? 1.0f : 0.0f;
    return plus - minus;
}

float Input::GetAxis(std::string_view name) const {
    // Overrides come first, so a source can replace a built-in axis or supply a name not known
    // below without an error.
    for (const auto& [axis, value] : axisOverrides_) {
        if (axis == name)
            return value;
    }
    if (name == "Horizontal")
        return KeyAxis(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    if (name == "Vertical")
        return KeyAxis(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    // Not clamped: two notches in one frame read 50.
    if (name == "Mouse ScrollWheel")
        return scroll_.y * kScrollWheelAxisPerNotch;
    // Remembering the name keeps a query made every frame from filling the log.
    if (std::find(unknownAxes_.begin(), unknownAxes_.end(), name) == unknownAxes_.end()) {
        unknownAxes_.emplace_back(name);
        Log::Error("Input: unknown axis \"{0}\"", name);
    }
    return 0.0f;
}

}  // namespace engine
