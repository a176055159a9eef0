#pragma once
// What the two interface-template stores share: instances made through the scene's container
// (so their components get their services) and prepared by the kind in their name, and the two
// cached interface cameras. A cached camera is held by handle: once its object is destroyed the
// cache reads as empty and the next request replaces it.

#include "engine/assets/AssetLoad.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"
#include "ui/UiElement.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace tarnwell::ui {

class UiTemplatePreparer {
public:
    /// Makes an instance of a template name, or null: the owning store's own lookup.
    using MakeInstance = std::function<engine::GameObject*(std::string_view)>;

    /// `uiCameraTemplate` is made for the interface camera when the scene has no main camera.
    UiTemplatePreparer(engine::Container& container, engine::World& world, MakeInstance make,
                       std::string uiCameraTemplate);

    /// An instance of the template through the container, prepared: a name holding "UICanvas"
    /// (case-sensitive) is prepared as a canvas only; else one holding "UIElement" gets a
    /// UiElement; else it comes as made.
    engine::GameObject& Instantiate(const engine::TemplateAsset& asset);
    UiElement& AsUiElement(engine::GameObject& gameObject);
    /// The object's own canvas, drawn for the interface camera at plane distance 2 and sort
    /// order 1 (its render mode stays); null, with a warning, when the object has none.
    engine::Canvas* AsUiCanvas(engine::GameObject& gameObject);
    /// The cached camera; else the scene's main camera, else the camera of a new instance of
    /// the interface camera template, cached. Null when none of these exists.
    engine::Camera* GetUiCamera();
    /// The cached dialog camera, else one of a new "ModalDialogUICamera.camera"; its object is
    /// activated on every call.
    engine::Camera* GetModalDialogUiCamera();

private:
    engine::Camera* CameraOf(std::string_view templateName);

    engine::Container& container_;
    engine::World& world_;
    MakeInstance make_;
    std::string uiCameraTemplate_;
    engine::Handle<engine::Camera> uiCamera_;
    engine::Handle<engine::Camera> modalDialogUiCamera_;
};

}  // namespace tarnwell::ui
