#include "engine/fx/WaypointIndicator.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// How far in from the screen edge an off-screen picture sits, in viewport units.
constexpr float kEdgeInset = 0.05f;

}  // namespace

GameObject* WaypointIndicator::Picture() {
    if (!enablePicture)
        return nullptr;
    if (picture_.Get() == nullptr)
        picture_ = &Owner().CreateChild("WaypointPicture");
    return picture_.Get();
}

void WaypointIndicator::Refresh() {
    visible_ = false;
    const auto* render = GetWorld().FindModule<RenderSystem>();
    const Camera* camera = render != nullptr ? render->MainCamera() : nullptr;
    if (!markerEnabled_ || camera == nullptr)
        return;
    const glm::vec3 position = GetTransform().Position();
    const float distance = glm::distance(position, camera->GetTransform().Position());
    if (distance < minimumDistance || distance > maximumDistance)
        return;
    const glm::vec3 screen = camera->WorldToScreenPoint(position);
    const glm::vec2 size = glm::max(glm::vec2(camera->PixelSize()), glm::vec2(1.0f));
    glm::vec2 viewport = glm::vec2(screen) / size;
    // Behind the camera the projection mirrors: the marker points the other way.
    if (screen.z < 0.0f)
        viewport = glm::vec2(1.0f) - viewport;
    offScreenNow_ =
        screen.z < 0.0f || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f;
    if (offScreenNow_)
        viewport = glm::clamp(viewport, glm::vec2(kEdgeInset), glm::vec2(1.0f - kEdgeInset));
    viewport_ = viewport;
    const Face& face = offScreenNow_ ? offScreen : onScreen;
    visible_ = enablePicture && !face.hidePicture;
}

}  // namespace engine
