#include "ui/UiRepository.h"

#include "engine/log/Log.h"

#include <cassert>
#include <string>
#include <utility>

namespace tarnwell::ui {

UiRepository::UiRepository(engine::Container& container, std::shared_ptr<engine::World> world,
                           std::shared_ptr<engine::AssetStore> assets)
    : container_(container), world_(std::move(world)), assets_(std::move(assets)) {
    assert(world_ && assets_);
}

engine::GameObject* UiRepository::GetPrefabInstance(std::string_view prefabName) {
    const std::string path = "Prefabs/UI/" + std::string(prefabName);
    // Asked first: a missing interface template is an information line, not an asset error.
    const auto asset = assets_->HasTemplate(path) ? assets_->LoadTemplate(path) : nullptr;
    if (asset == nullptr) {
        engine::Log::Info("Prefab not found: {0}", prefabName);
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.scope = &container_;
    engine::GameObject& instance = world_->Instantiate(asset->root, options);
    const std::string& name = instance.Name();
    if (name.find("UICanvas") != std::string::npos) {
        // Canvas preparation (render camera, plane distance 2, sort order 1) arrives with the
        // interface toolkit's canvas.
        return &instance;
    }
    if (name.find("UIElement") != std::string::npos)
        AsUiElement(instance);
    return &instance;
}

UiElement& UiRepository::AsUiElement(engine::GameObject& gameObject) {
    return gameObject.AddComponent<UiElement>();
}

}  // namespace tarnwell::ui
