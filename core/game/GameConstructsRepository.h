#pragma once
// The construct repository of one scene scope; instances are made with that scope's services.

#include "core/game/IGameConstructsRepository.h"
#include "engine/di/Container.h"

#include <memory>

namespace engine {
class AssetStore;
class World;
}  // namespace engine

namespace tarnwell::core {

class GameConstructsRepository final : public IGameConstructsRepository {
public:
    using Inject = engine::Deps<engine::Container, engine::Borrowed<engine::World>,
                                engine::Borrowed<engine::AssetStore>>;

    GameConstructsRepository(engine::Container& container, engine::World& world, engine::AssetStore& assets);

    engine::Result<engine::GameObject*> GetPrefabInstance(std::string_view name) override;

private:
    engine::Container& container_;
    engine::World& world_;
    engine::AssetStore& assets_;
};

}  // namespace tarnwell::core
