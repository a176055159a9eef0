#include "ui/ModelPanelCamera.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tarnwell::ui {
namespace {

// Room left around what is shown in its panel.
constexpr float kMargin = 1.15f;
// The camera's distance before what it shows, well inside its clipping planes.
constexpr float kStandOff = -1000.0f;

std::optional<engine::Bounds> BoundsOf(std::initializer_list<engine::GameObject*> shown) {
    std::optional<engine::Bounds> bounds;
    for (engine::GameObject* object : shown) {
        if (object == nullptr)
            continue;
        for (const engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>()) {
            const engine::Bounds b = renderer->WorldBounds();
            if (!bounds)
                bounds = b;
            bounds->Encapsulate(b.Min());
            bounds->Encapsulate(b.Max());
        }
    }
    return bounds;
}

}  // namespace

ModelPanelCamera ModelPanelCamera::Create(const char* screen, core::IUiRepository& uiRepository,
                                          Placement placement) {
    ModelPanelCamera made;
    engine::GameObject* object = uiRepository.GetPrefabInstance(kTemplate);
    made.camera_ = object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
    engine::Camera* camera = made.camera_.Get();
    if (camera == nullptr) {
        engine::Log::Error("{0}: {1} has no camera, so its model is not seen", screen, kTemplate);
        return made;
    }
    if (placement.layer)
        camera->SetCullingMask(1u << static_cast<unsigned>(*placement.layer));
    if (placement.sortingOrder)
        camera->SetInterfaceSortingOrder(*placement.sortingOrder);
    return made;
}

void ModelPanelCamera::Fit(const engine::Canvas* canvas, const engine::GameObject* panel,
                           std::initializer_list<engine::GameObject*> shown) const {
    engine::Camera* camera = camera_.Get();
    const auto* canvasRect =
        canvas != nullptr ? canvas->Owner().GetComponent<engine::RectTransform>() : nullptr;
    const auto* panelRect = panel != nullptr ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (camera == nullptr || canvasRect == nullptr || panelRect == nullptr ||
        canvasRect->GetRect().height <= 0)
        return;
    const std::optional<engine::Bounds> bounds = BoundsOf(shown);
    // The panel in the canvas's own place, which is where the camera's view is centred.
    const auto corners = panelRect->WorldCorners();
    const glm::vec2 origin(canvas->GetTransform().Position());
    const glm::vec2 panelMin = glm::vec2(corners[0]) - origin, panelMax = glm::vec2(corners[2]) - origin;
    const glm::vec2 size = panelMax - panelMin;
    if (!bounds || size.x <= 0.0f || size.y <= 0.0f)
        return;
    // A screen canvas is a unit to a world unit, so a zoom of 1 shows everything where the canvas
    // has it. Drawn back just enough to hold what is shown, the camera puts it
    // in the middle of its panel.
    const glm::vec2 extent(bounds->Size());
    const float zoom = std::max({1.0f, kMargin * extent.x / size.x, kMargin * extent.y / size.y});
    const glm::vec2 at = glm::vec2(bounds->center) - zoom * (panelMin + panelMax) * 0.5f;
    camera->SetOrthographicSize(zoom * canvasRect->GetRect().height * 0.5f);
    engine::Transform& transform = camera->GetTransform();
    // As far in front of what is shown as the template stands in front of the canvas.
    transform.SetPosition({at.x, at.y, bounds->center.z + kStandOff});
}

}  // namespace tarnwell::ui
