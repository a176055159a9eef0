#include "engine/fx/WaypointIndicator.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// How far in from the screen edge an off-screen picture sits, in viewport units.
constexpr float kEdgeInset = 0.05f;
// The side of a picture of size 1, in pixels of the screen.
constexpr float kPictureSide = 128.0f;
// Over the level's own interface.
constexpr int kSortingOrder = 1;

}  // namespace

// The picture is drawn over the screen by a canvas of its own under the marked object, so that it
// goes when the object goes.
GameObject* WaypointIndicator::Picture() {
    if (!enablePicture)
        return nullptr;
    if (picture_.Get() == nullptr) {
        GameObject& canvas = Owner().CreateChild("WaypointCanvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>().SetSortingOrder(kSortingOrder);
        GameObject& picture = canvas.CreateChild("WaypointPicture");
        picture.AddComponent<RectTransform>();
        picture.AddComponent<Image>().raycastTarget = false;
        picture.SetActive(false);
        picture_ = &picture;
    }
    return picture_.Get();
}

void WaypointIndicator::Draw() {
    GameObject* picture = visible_ || picture_.Get() != nullptr ? Picture() : nullptr;
    if (picture == nullptr)
        return;
    picture->SetActive(visible_);
    if (!visible_)
        return;
    const Face& face = offScreenNow_ ? offScreen : onScreen;
    auto* rect = picture->GetComponent<RectTransform>();
    rect->SetAnchorMin(viewport_);
    rect->SetAnchorMax(viewport_);
    rect->SetAnchoredPosition(glm::vec2(0.0f));
    rect->SetSizeDelta(glm::vec2(kPictureSide * face.size));
    auto* image = picture->GetComponent<Image>();
    image->SetSprite(*face.sprite);
    image->SetColor(face.colour);
}

void WaypointIndicator::Refresh() {
    Locate();
    Draw();
}

void WaypointIndicator::Locate() {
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
    // A face without a picture shows none, not a blank square.
    visible_ = enablePicture && !face.hidePicture && face.sprite != nullptr;
}

}  // namespace engine
