#include "ui/UiRepository.h"

#include "core/events/IEventManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include "engine/log/Log.h"

#include <string>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr float kCanvasPlaneDistance = 2.0f;
constexpr int kCanvasSortingOrder = 1;
constexpr const char* kUiCameraTemplate = "UICamera.Camera";
constexpr const char* kModalDialogCameraTemplate = "ModalDialogUICamera.camera";

}  // namespace

UiRepository::UiRepository(engine::Container& container, engine::World& world, engine::AssetStore& assets)
    : container_(container), world_(world), assets_(assets) {}

engine::GameObject* UiRepository::GetPrefabInstance(std::string_view prefabName) {
    const std::string path = "Prefabs/UI/" + std::string(prefabName);
    // A missing interface template is an information line, not an asset error.
    const auto asset = assets_.FindTemplate(path);
    if (!asset) {
        engine::Log::Info("Prefab not found: {0}", prefabName);
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.scope = &container_;
    engine::GameObject& instance = world_.Instantiate(asset.Value()->plan, options);
    const std::string& name = instance.Name();
    if (name.find("UICanvas") != std::string::npos) {
        AsUiCanvas(instance);
        return &instance;
    }
    if (name.find("UIElement") != std::string::npos)
        AsUiElement(instance);
    return &instance;
}

UiElement& UiRepository::AsUiElement(engine::GameObject& gameObject) {
    return gameObject.AddComponent<UiElement>(container_.TryResolve<core::IEventManager>());
}

engine::Canvas* UiRepository::AsUiCanvas(engine::GameObject& gameObject) {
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

engine::Camera* UiRepository::GetUiCamera() {
    if (engine::Camera* cached = uiCamera_.Get())
        return cached;
    engine::Camera* camera = engine::Camera::Main(world_);
    if (camera == nullptr) {
        if (engine::GameObject* instance = GetPrefabInstance(kUiCameraTemplate))
            camera = instance->GetComponent<engine::Camera>();
    }
    uiCamera_ = camera;
    return camera;
}

engine::Camera* UiRepository::GetModalDialogUiCamera() {
    engine::Camera* camera = modalDialogCamera_.Get();
    if (camera == nullptr) {
        engine::GameObject* instance = GetPrefabInstance(kModalDialogCameraTemplate);
        if (instance == nullptr)
            return nullptr;
        camera = instance->GetComponent<engine::Camera>();
        modalDialogCamera_ = camera;
        if (camera == nullptr)
            return nullptr;
    }
    camera->Owner().SetActive(true);
    return camera;
}

std::shared_ptr<engine::Font> UiRepository::GetFont(std::string_view name) {
    auto* interface = world_.FindModule<engine::UiSystem>();
    return interface != nullptr ? interface->Fonts().Get(name) : nullptr;
}

}  // namespace tarnwell::ui
