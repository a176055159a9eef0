/*
 * Loads interface templates one request at a time and hands out prepared instances of them by
 * name. Both public load calls run the same coroutine, which adds each result to the map that
 * GetPrefabInstance reads, so a name can be found only after its load has finished. Making
 * instances and finding cameras is left to the preparer, which calls back into this store for
 * templates by name.
 */
#include "ui/AddressedUIRepository.h"

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"

#include <stdexcept>
#include <utility>

namespace tarnwell::ui {

// The callback captures this and reads dictionary_, which is declared after preparer_ and so built
// later. It must not be called before construction is over.
AddressedUIRepository::AddressedUIRepository(engine::Container& container, engine::World& world,
                                             engine::AssetStore& assets)
    : assets_(assets),
      preparer_(
          container, world, [this](std::string_view name) { return GetPrefabInstance(name); },
          "UICamera.camera") {}

AddressedUIRepository::~AddressedUIRepository() {
    // The loads are never given back: the store keeps them, with their templates.
    if (!loads_.empty())
        assets_.KeepUnreleased(std::move(loads_));
}

engine::Task AddressedUIRepository::LoadAssetsGroupsAsync(std::vector<std::string> assets) {
    return Load(std::move(assets), true);
}

engine::Task AddressedUIRepository::LoadAssetsAsync(std::vector<std::string> assets) {
    return Load(std::move(assets), false);
}

// The requests are taken by value, so they live in the coroutine across its waits. The repository
// must outlive the task, which uses its members after each one.
engine::Task AddressedUIRepository::Load(std::vector<std::string> requests, bool byLabel) {
    for (std::string& request : requests) {
        std::shared_ptr<engine::AssetLoad> load =
            byLabel ? assets_.LoadTemplatesByLabelAsync(request) : assets_.LoadTemplateAsync(request);
        // Kept before the wait, so failed and unfinished loads are held as well.
        loads_.push_back(load);
        co_await load->Wait();
        if (!load->Succeeded()) {
            engine::Log::Warning("AddressedUIRepository: {0}", load->Error());
            continue;
        }
        for (const auto& asset : load->Results()) Add(asset);
    }
}

void AddressedUIRepository::Add(const std::shared_ptr<const engine::TemplateAsset>& asset) {
    // The first template of a name wins.
    dictionary_.try_emplace(asset->root.name, asset);
}

engine::GameObject* AddressedUIRepository::GetPrefabInstance(std::string_view name) {
    const auto found = dictionary_.find(name);
    if (found == dictionary_.end()) {
        engine::Log::Warning("Prefab not found:{0}", name);
        return nullptr;
    }
    return &preparer_.Instantiate(*found->second);
}

UiElement& AddressedUIRepository::AsUiElement(engine::GameObject& gameObject) {
    return preparer_.AsUiElement(gameObject);
}

engine::Canvas* AddressedUIRepository::AsUiCanvas(engine::GameObject& gameObject) {
    return preparer_.AsUiCanvas(gameObject);
}

engine::Camera* AddressedUIRepository::GetUiCamera() {
    return preparer_.GetUiCamera();
}

engine::Camera* AddressedUIRepository::GetModalDialogUiCamera() {
    return preparer_.GetModalDialogUiCamera();
}

std::shared_ptr<engine::Font> AddressedUIRepository::GetFont(std::string_view /*name*/) {
    throw std::logic_error("AddressedUIRepository.GetFont is not implemented");
}

}  // namespace tarnwell::ui
