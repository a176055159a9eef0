#include "core/game/GameConstructsRepository.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace tarnwell::core {

GameConstructsRepository::GameConstructsRepository(engine::Container& container, engine::World& world,
                                                   engine::AssetStore& assets)
    : container_(container), world_(world), assets_(assets) {}

engine::GameObject& GameConstructsRepository::GetPrefabInstance(std::string_view name) {
    const std::string path = "Prefabs/GameConstructs/" + std::string(name);
    // A missing construct is only the caller's error; the store logs only one that cannot be read.
    const auto asset = assets_.FindTemplate(path);
    if (!asset)
        throw std::runtime_error("Construct not found: " + path);
    engine::InstantiateOptions options;
    options.scope = &container_;
    return world_.Instantiate(asset.Value()->plan, options);
}

}  // namespace tarnwell::core
