/*
 * Makes instances of interface templates, prepares them by name and finds the cameras that draw
 * them. Preparing a canvas asks for the interface camera, and that request may itself make a
 * camera template through the owner's callback, which can lead back into Instantiate before the
 * first call has finished.
 */
#include "ui/UiTemplatePreparer.h"

#include "core/events/IEventManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <string>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr float kCanvasPlaneDistance = 2.0f;
constexpr int kCanvasSortingOrder = 1;
constexpr std::string_view kModalDialogCameraTemplate = "ModalDialogUICamera.camera";

}  // namespace

UiTemplatePreparer::UiTemplatePreparer(engine::Container& container, engine::World& world, MakeInstance make,
                                       std::string uiCameraTemplate)
    : container_(container),
      world_(world),
      make_(std::move(make)),
      uiCameraTemplate_(std::move(uiCameraTemplate)) {}

engine::GameObject& UiTemplatePreparer::Instantiate(const engine::TemplateAsset& asset) {
    engine::InstantiateOptions options;
    options.scope = &container_;
    engine::GameObject& instance = world_.Instantiate(asset.plan, options);
    const std::string& name = instance.Name();
    // The name tested is the one the instance carries, not the one the caller asked for.
    if (name.find("UICanvas") != std::string::npos)
        AsUiCanvas(instance);
    else if (name.find("UIElement") != std::string::npos)
        AsUiElement(instance);
    return instance;
}

UiElement& UiTemplatePreparer::AsUiElement(engine::GameObject& gameObject) {
    return gameObject.AddComponent<UiElement>(container_.TryResolve<core::IEventManager>());
}

engine::Canvas* UiTemplatePreparer::AsUiCanvas(engine::GameObject& gameObject) {
    auto* canvas = gameObject.GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        engine::Log::Warning("UiRepository: {0} has no canvas to prepare", gameObject.Name());
        return nullptr;
    }
    canvas->SetWorldCamera(GetUiCamera());
    canvas->SetPlaneDistance(kCanvasPlaneDistance);
    canvas->SetSortingOrder(kCanvasSortingOrder);
    return canvas;
}

engine::Camera* UiTemplatePreparer::CameraOf(std::string_view templateName) {
    engine::GameObject* instance = make_(templateName);
    return instance != nullptr ? instance->GetComponent<engine::Camera>() : nullptr;
}

engine::Camera* UiTemplatePreparer::GetUiCamera() {
    // A main camera found once stays the answer for as long as it lives, even if the scene's main
    // camera changes meanwhile.
    if (engine::Camera* cached = uiCamera_.Get())
        return cached;
    engine::Camera* camera = engine::Camera::Main(world_);
    if (camera == nullptr)
        camera = CameraOf(uiCameraTemplate_);
    // The cache is filled only after CameraOf returns. The camera template's instance must
    // therefore not be prepared as a canvas, or GetUiCamera would call itself again with the cache
    // still empty. A null result leaves the cache empty, so the next request searches again.
    uiCamera_ = camera;
    return camera;
}

engine::Camera* UiTemplatePreparer::GetModalDialogUiCamera() {
    engine::Camera* camera = modalDialogUiCamera_.Get();
    if (camera == nullptr) {
        camera = CameraOf(kModalDialogCameraTemplate);
        modalDialogUiCamera_ = camera;
    }
    // This stands outside the creation branch so that a cached camera whose object was switched
    // off since the last request is switched on again.
    if (camera != nullptr)
        camera->Owner().SetActive(true);
    return camera;
}

}  // namespace tarnwell::ui
