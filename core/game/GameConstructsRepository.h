#pragma once
// The construct repository of one scene scope; instances are made with that scope's services.

#include "core/game/IGameConstructsRepository.h"
#include "engine/assets/AssetStore.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"

#include <memory>

namespace tarnwell::core {

class GameConstructsRepository final : public IGameConstructsRepository {
public:
    using Inject = engine::Deps<engine::Container, engine::World, engine::AssetStore>;

    GameConstructsRepository(engine::Container& container, std::shared_ptr<engine::World> world,
                             std::shared_ptr<engine::AssetStore> assets);

    engine::GameObject& GetPrefabInstance(std::string_view name) override;

private:
    engine::Container& container_;
    std::shared_ptr<engine::World> world_;
    std::shared_ptr<engine::AssetStore> assets_;
};

}  // namespace tarnwell::core
