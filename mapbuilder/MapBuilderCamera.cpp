/*
 * Pans and zooms a camera in answer to drag, two-finger and scroll events. The event payloads are
 * ignored: the handlers read the current pointer or touches from the input module, by touch when
 * the device has a touch screen and by mouse otherwise. Both ways end in the same two methods,
 * which move the camera or change its field of view. Touch panning and pinching share a flag,
 * through which a pan ends a pinch.
 */
#include "mapbuilder/MapBuilderCamera.h"

#include "core/events/IEventManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "mapbuilder/MapInputController.h"

#include <algorithm>

namespace tarnwell::mapbuilder {

using core::EventListener;
using core::EventType;

MapBuilderCamera::MapBuilderCamera(std::shared_ptr<core::IEventManager> events)
    : events_(std::move(events)) {}

void MapBuilderCamera::Awake() {
    builderCamera_ = Owner().GetComponent<engine::Camera>();
}

void MapBuilderCamera::Start() {
    if (events_ == nullptr)
        return;
    events_->StartListening(EventType::DoubleTapDrag, EventListener::Of<&MapBuilderCamera::OnDrag>(*this));
    events_->StartListening(EventType::TwoFingerTap, EventListener::Of<&MapBuilderCamera::OnZoom>(*this));
    events_->StartListening(EventType::Scroll, EventListener::Of<&MapBuilderCamera::OnScroll>(*this));
    listening_ = true;
}

void MapBuilderCamera::OnDestroy() {
    // The flag stays false when Start found no event manager, so this check also guards the calls
    // below. Each registration in Start needs its counterpart here, or the manager could call a
    // destroyed component.
    if (!listening_)
        return;
    events_->StopListening(EventType::DoubleTapDrag, EventListener::Of<&MapBuilderCamera::OnDrag>(*this));
    events_->StopListening(EventType::TwoFingerTap, EventListener::Of<&MapBuilderCamera::OnZoom>(*this));
    events_->StopListening(EventType::Scroll, EventListener::Of<&MapBuilderCamera::OnScroll>(*this));
}

bool MapBuilderCamera::SupportsTouch() const {
    const auto* input = GetWorld().FindModule<engine::Input>();
    return input != nullptr && input->TouchScreen();
}

void MapBuilderCamera::OnDrag(const core::EventPayloadPtr& /*payload*/) {
    OnPanInput();
}

void MapBuilderCamera::OnPanInput() {
    if (SupportsTouch())
        OnPanTouch();
    else
        OnPanMouse();
}

void MapBuilderCamera::OnPanMouse() {
    if (const auto* input = GetWorld().FindModule<engine::Input>())
        PanCameraHandler({input->MousePosition(), 0.0f});
}

void MapBuilderCamera::OnPanTouch() {
    // Makes the next pinch begin by recording its finger positions instead of measuring against
    // old ones.
    wasZoomingLastFrame_ = false;
    const auto* input = GetWorld().FindModule<engine::Input>();
    if (input == nullptr || input->TouchCount() == 0)
        return;
    const engine::Touch& touch = input->GetTouch(0);
    // Only the finger that began the pan may continue it; if another finger takes slot 0, its
    // moves are ignored.
    if (touch.phase == engine::TouchPhase::Began)
        panFingerId = touch.fingerId;
    else if (touch.fingerId == panFingerId && touch.phase == engine::TouchPhase::Moved)
        PanCameraHandler({touch.position, 0.0f});
}

// Moves the camera opposite to the pointer, in fractions of the view: with a 1000 by 500 pixel
// camera, a pointer going from (600, 300) to (500, 300) gives 0.1 on x, times panSpeed. Vertical
// movement goes to z, so the y passed on is 0. The starting point is the controller's
// cachedPosition, which is not updated here.
void MapBuilderCamera::PanCameraHandler(glm::vec3 newPanPosition) {
    engine::Camera* camera = builderCamera_.Get();
    const MapInputController* controller = MapInputController::Instance(GetWorld());
    if (camera == nullptr || controller == nullptr)
        return;
    // A size of 0 counts as 1 to avoid a division by zero.
    const glm::vec2 pixels(std::max(camera->PixelWidth(), 1), std::max(camera->PixelHeight(), 1));
    const glm::vec2 viewport = glm::vec2(controller->cachedPosition - newPanPosition) / pixels;
    camera->Owner().GetTransform().Translate({viewport.x * panSpeed, 0.0f, viewport.y * panSpeed});
}

void MapBuilderCamera::OnZoom(const core::EventPayloadPtr& /*payload*/) {
    if (SupportsTouch())
        OnZoomTouch();
    else
        OnZoomMouse();
}

void MapBuilderCamera::OnScroll(const core::EventPayloadPtr& /*payload*/) {
    if (SupportsTouch())
        return;
    // Over a panel the wheel scrolls the panel, not the view.
    const auto* input = GetWorld().FindModule<engine::Input>();
    auto* ui = GetWorld().FindModule<engine::UiSystem>();
    if (input != nullptr && ui != nullptr && ui->IsPointerOverUi(input->MousePosition()))
        return;
    OnZoomMouse();
}

void MapBuilderCamera::OnZoomMouse() {
    if (const auto* input = GetWorld().FindModule<engine::Input>())
        ZoomCameraHandler(input->GetAxis("Mouse ScrollWheel"), zoomSpeedMouse);
}

void MapBuilderCamera::OnZoomTouch() {
    const auto* input = GetWorld().FindModule<engine::Input>();
    if (input == nullptr || input->TouchCount() < 2)
        return;
    const std::array<glm::vec2, 2> positions{input->GetTouch(0).position, input->GetTouch(1).position};
    // The first call of a pinch only stores positions; later ones zoom by the change in finger
    // distance, so going from 100 to 120 pixels apart gives an offset of 20.
    if (wasZoomingLastFrame_ && lastZoomPositions_) {
        const float distance = glm::distance(positions[0], positions[1]);
        const float last = glm::distance((*lastZoomPositions_)[0], (*lastZoomPositions_)[1]);
        ZoomCameraHandler(distance - last, zoomSpeedTouch);
    } else {
        wasZoomingLastFrame_ = true;
    }
    lastZoomPositions_ = positions;
}

void MapBuilderCamera::ZoomCameraHandler(float offset, float speed) {
    engine::Camera* camera = builderCamera_.Get();
    if (offset == 0.0f || camera == nullptr)
        return;
    // A positive offset narrows the field of view and so zooms in. zoomBounds must hold the lower
    // limit in x and the upper in y, as std::clamp requires ordered limits.
    camera->SetFieldOfView(std::clamp(camera->FieldOfView() - offset * speed, zoomBounds.x, zoomBounds.y));
}

}  // namespace tarnwell::mapbuilder
