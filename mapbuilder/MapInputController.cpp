/*
 * Turns the raw mouse and touch state of each frame into gesture events on the bus. Update first
 * asks whether a click or tap ended in this frame, then passes the answer to the one-finger stage,
 * so that one release does not raise Click twice, and afterwards runs the two-finger stage and the
 * wheel. Two press positions are kept apart: previousCursorPosition_ serves click and tap
 * recognition, while cachedPosition serves the stages and is readable from outside.
 */
#include "mapbuilder/MapInputController.h"

#include "core/events/IEventManager.h"
#include "core/events/payloads/InputPayload.h"
#include "core/events/payloads/ScrollPayload.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace tarnwell::mapbuilder {
namespace {

using core::EventType;
using engine::TouchPhase;

constexpr int kLeft = 0;
constexpr int kRight = 1;

glm::vec3 At(glm::vec2 screen) {
    return {screen.x, screen.y, 0.0f};
}

// The first finger on a touch screen, else the mouse (which is also the first finger when the
// mouse stands in for one).
glm::vec3 Pointer(const engine::Input& input) {
    return At(input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition());
}

// True for an empty touch list too, so callers test for two touches first. Fingers in different
// phases, one moving and one resting, match no phase.
bool AllInPhase(const engine::Input& input, TouchPhase phase) {
    for (const engine::Touch& touch : input.Touches())
        if (touch.phase != phase)
            return false;
    return true;
}

}  // namespace

MapInputController::MapInputController(std::shared_ptr<core::IEventManager> events)
    : events_(std::move(events)) {}

MapInputController* MapInputController::Instance(const engine::World& world) {
    return world.FindObjectOfType<MapInputController>();
}

// Inactive objects are searched as well, and whichever controller finds another one gives way with
// its whole object, not just this component.
void MapInputController::Awake() {
    for (MapInputController* other : GetWorld().FindObjectsOfType<MapInputController>(true)) {
        if (other != this) {
            GetWorld().Destroy(Owner());
            return;
        }
    }
}

void MapInputController::Start() {
    eventSystem_ = GetWorld().FindModule<engine::UiSystem>();
    moved_ = false;
}

// Without a UI system nothing counts as interface, and clicks are recognised everywhere.
bool MapInputController::OverInterface(const engine::Input& input) const {
    return eventSystem_ != nullptr && eventSystem_->IsPointerOverUi(glm::vec2(Pointer(input)));
}

// A click needs press and release on exactly the same pixel: pressed at (200, 150) and released at
// (201, 150) it is none. The press frame only stores the position.
bool MapInputController::Click(const engine::Input& input, glm::vec3& point) {
    point = glm::vec3(0.0f);
    if (input.GetMouseButtonDown(kLeft)) {
        previousCursorPosition_ = At(input.MousePosition());
        return false;
    }
    if (input.GetMouseButtonUp(kLeft) && At(input.MousePosition()) == previousCursorPosition_) {
        point = At(input.MousePosition());
        return true;
    }
    return false;
}

// Unlike Click, this compares no positions: a single Moved frame since the finger went down rules
// the tap out, even if the finger returns to where it began.
bool MapInputController::Tap(const engine::Input& input, glm::vec3& point) {
    point = glm::vec3(0.0f);
    if (input.TouchCount() != 1)
        return false;
    const engine::Touch& touch = input.GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            previousCursorPosition_ = At(touch.position);
            moved_ = false;
            return false;
        case TouchPhase::Moved:
            moved_ = true;
            return false;
        case TouchPhase::Ended:
            if (moved_)
                return false;
            point = At(touch.position);
            return true;
        default:
            return false;
    }
}

// Click and Tap clear nothing when they succeed, so asking again within the same frame gives the
// same answer; other code may call this besides Update.
bool MapInputController::ClickOrTap(glm::vec3& point) {
    const auto* input = GetWorld().FindModule<engine::Input>();
    point = glm::vec3(0.0f);
    if (input == nullptr || OverInterface(*input))
        return false;
    // With the mouse standing in for a finger both see one press: the tap is asked only when the
    // click found nothing, and both keep their press positions up to date.
    const bool clicked = Click(*input, point);
    glm::vec3 tapped;
    const bool tap = Tap(*input, tapped);
    if (!clicked && tap)
        point = tapped;
    return clicked || tap;
}

bool MapInputController::ClickOrTap() {
    glm::vec3 ignored;
    return ClickOrTap(ignored);
}

void MapInputController::Raise(EventType kind, glm::vec3 point1) const {
    auto payload = std::make_shared<core::InputPayload>();
    payload->point1 = point1;
    events_->TriggerEvent(kind, std::move(payload));
}

// The branches exclude each other, so a frame raises at most one event here, and the mouse is
// asked before the finger. Pressed at (100, 100), a button still held there raises TapAndHold each
// frame, and once the pointer is at (104, 100) it raises Drag. Only the Click branch looks for an
// interface element; Drag and TapAndHold are raised over panels too.
void MapInputController::SingleStages(const engine::Input& input, bool clickRaised) {
    const glm::vec3 pointer = Pointer(input);
    const bool oneTouch = input.TouchCount() == 1;
    const TouchPhase phase = oneTouch ? input.GetTouch(0).phase : TouchPhase::Canceled;
    if (input.GetMouseButtonDown(kLeft) || (oneTouch && phase == TouchPhase::Began))
        cachedPosition = pointer;
    else if (input.GetMouseButton(kLeft))
        Raise(pointer != cachedPosition ? EventType::Drag : EventType::TapAndHold, pointer);
    else if (oneTouch && phase == TouchPhase::Moved)
        Raise(EventType::Drag, pointer);
    else if (oneTouch && phase == TouchPhase::Stationary)
        Raise(EventType::TapAndHold, pointer);
    else if (input.GetMouseButtonUp(kLeft) || (oneTouch && phase == TouchPhase::Ended)) {
        // One Click per tap: the release already raised it when the click or tap was recognised.
        if (!clickRaised && pointer == cachedPosition && !OverInterface(input))
            Raise(EventType::Click, pointer);
    }
}

void MapInputController::TwoFingerStages(const engine::Input& input) {
    const glm::vec3 pointer = Pointer(input);
    const bool twoTouches = input.TouchCount() == 2;
    // Sent in each frame with exactly two touches, whatever their phases, and with both positions,
    // so a listener can follow the distance between the fingers. The release branch at the end
    // raises the same event with only point1 set.
    if (twoTouches) {
        position1_ = At(input.GetTouch(0).position);
        position2_ = At(input.GetTouch(1).position);
        auto payload = std::make_shared<core::InputPayload>();
        payload->point1 = position1_;
        payload->point2 = position2_;
        events_->TriggerEvent(EventType::TwoFingerTap, std::move(payload));
    }
    // Both buttons must change in the same frame to count as down or up together. While both are
    // held, SingleStages has already raised its own event for the left button.
    const bool bothDown = input.GetMouseButtonDown(kLeft) && input.GetMouseButtonDown(kRight);
    const bool bothHeld = input.GetMouseButton(kLeft) && input.GetMouseButton(kRight);
    const bool bothUp = input.GetMouseButtonUp(kLeft) && input.GetMouseButtonUp(kRight);
    if (bothDown || (twoTouches && AllInPhase(input, TouchPhase::Began))) {
        cachedPosition = pointer;
    } else if (bothHeld) {
        if (pointer != cachedPosition)
            Raise(EventType::DoubleTapDrag, (position1_ + position2_) * 0.5f);
        else
            Raise(EventType::DoubleTapAndHold, pointer);
    } else if (twoTouches && AllInPhase(input, TouchPhase::Moved)) {
        Raise(EventType::DoubleTapDrag, pointer);
    } else if (twoTouches && AllInPhase(input, TouchPhase::Stationary)) {
        Raise(EventType::DoubleTapAndHold, pointer);
    } else if ((bothUp || (twoTouches && AllInPhase(input, TouchPhase::Ended))) &&
               pointer == cachedPosition) {
        auto payload = std::make_shared<core::InputPayload>();
        payload->point1 = pointer;
        events_->TriggerEvent(EventType::TwoFingerTap, std::move(payload));
    }
}

void MapInputController::Update() {
    const auto* input = GetWorld().FindModule<engine::Input>();
    // Raise uses events_ unchecked, so this test guards all the stages below.
    if (input == nullptr || events_ == nullptr)
        return;
    glm::vec3 point;
    const bool clicked = ClickOrTap(point);
    if (clicked)
        Raise(EventType::Click, point);
    SingleStages(*input, clicked);
    TwoFingerStages(*input);
    // Sent only in frames where the wheel moved, and without asking whether the pointer is over a
    // panel.
    if (const glm::vec2 scroll = input->MouseScrollDelta(); scroll != glm::vec2(0.0f)) {
        auto payload = std::make_shared<core::ScrollPayload>();
        payload->delta = {scroll.x, scroll.y, 0.0f};
        events_->TriggerEvent(EventType::Scroll, std::move(payload));
    }
}

}  // namespace tarnwell::mapbuilder
