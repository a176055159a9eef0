#include "core/game/GameConstructsRepository.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"

#include <string>
#include <utility>

namespace tarnwell::core {

GameConstructsRepository::GameConstructsRepository(engine::Container& container, engine::World& world,
                                                   engine::AssetStore& assets)
    : container_(container), world_(world), assets_(assets) {}

engine::Result<engine::GameObject*> GameConstructsRepository::GetPrefabInstance(std::string_view name) {
    const std::string path = "Prefabs/GameConstructs/" + std::string(name);
    // The store logs only a construct that cannot be read; a missing one is for the caller to say.
    const auto asset = assets_.FindTemplate(path);
    if (!asset)
        return engine::Error{engine::ErrorCode::NotFound, "Construct not found: " + path};
    engine::InstantiateOptions options;
    options.scope = &container_;
    return &world_.Instantiate(asset.Value()->plan, options);
}

}  // namespace tarnwell::core
