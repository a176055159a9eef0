#pragma once
// The map builder's view: a drag with two fingers (or both mouse buttons held) pans the camera
// over the grid, a pinch zooms it by its field of view, and on a device without a touch screen
// the mouse wheel zooms (over a panel it scrolls the panel instead). The field of view stays within
// zoomBounds.

#include "core/events/Listener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <optional>

namespace engine {
class Camera;
}

namespace tarnwell::core {
class IEventManager;
}

namespace tarnwell::mapbuilder {

class MapBuilderCamera final : public engine::Component {
public:
    explicit MapBuilderCamera(std::shared_ptr<core::IEventManager> events);

    float panSpeed = 5.0f;
    float zoomSpeedTouch = 0.1f;
    float zoomSpeedMouse = 0.2f;
    glm::vec2 zoomBounds{10.0f, 85.0f};
    int panFingerId = 0;

    void OnDrag(const core::EventPayloadPtr& payload);
    void OnZoom(const core::EventPayloadPtr& payload);
    /// The wheel's zoom on a device without a touch screen, unless the pointer is over a panel.
    void OnScroll(const core::EventPayloadPtr& payload);
    void OnPanInput();
    void OnPanMouse();
    void OnPanTouch();
    /// Moves the camera by the viewport distance from the gesture's press position to `newPanPosition`.
    void PanCameraHandler(glm::vec3 newPanPosition);
    void OnZoomMouse();
    void OnZoomTouch();
    void ZoomCameraHandler(float offset, float speed);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool SupportsTouch() const;

    std::shared_ptr<core::IEventManager> events_;
    engine::Handle<engine::Camera> builderCamera_;
    bool wasZoomingLastFrame_ = false;
    std::optional<std::array<glm::vec2, 2>> lastZoomPositions_;
    bool listening_ = false;
};

}  // namespace tarnwell::mapbuilder
