#include "core/game/GameConstructsRepository.h"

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
    // Asked first so that a missing construct is only the caller's error, not a logged one too.
    const auto asset = assets_.HasTemplate(path) ? assets_.LoadTemplate(path) : nullptr;
    if (asset == nullptr)
        throw std::runtime_error("Construct not found: " + path);
    engine::InstantiateOptions options;
    options.scope = &container_;
    return world_.Instantiate(asset->plan, options);
}

}  // namespace tarnwell::core
