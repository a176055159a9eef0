#pragma once
// A camera that shows 3D objects standing in an interface panel (a character, a chest): made from
// "ModelUICamera.camera", it looks at the canvas face on, without perspective, and is drawn among
// the interface by its sorting order, so the objects appear inside their panel, over the canvases
// below that order and under those above it.

#include "core/contracts/ui/IUiRepository.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"

#include <initializer_list>
#include <optional>

namespace tarnwell::ui {

class ModelPanelCamera {
public:
    static constexpr const char* kTemplate = "ModelUICamera.camera";

    /// What the camera draws and where among the interface, when not the template's own.
    struct Placement {
        std::optional<int> layer;
        std::optional<int> sortingOrder;
    };

    /// A camera of the template; none, after an error line naming `screen`, when it has no camera.
    static ModelPanelCamera Create(const char* screen, core::IUiRepository& uiRepository,
                                   Placement placement = {});

    /// Places and draws back the camera so that the renderers under `shown` stand in the middle of
    /// `panel`, never larger than `canvas` has them. Nothing to show, or a panel or canvas not laid
    /// out yet, leaves the camera where it is.
    void Fit(const engine::Canvas* canvas, const engine::GameObject* panel,
             std::initializer_list<engine::GameObject*> shown) const;

    [[nodiscard]] engine::Camera* Get() const { return camera_.Get(); }

private:
    engine::Handle<engine::Camera> camera_;
};

}  // namespace tarnwell::ui
