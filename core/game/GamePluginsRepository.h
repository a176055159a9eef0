#pragma once
// The plug-in repository of one scene scope; plug-ins are made with that scope's services.

#include "core/game/IGamePluginsRepository.h"
#include "engine/di/Container.h"

#include <memory>
#include <string_view>

namespace engine {
class AssetStore;
class World;
}  // namespace engine

namespace tarnwell::core {

class GamePluginsRepository final : public IGamePluginsRepository {
public:
    using Inject = engine::Deps<engine::Container, engine::Borrowed<engine::World>,
                                engine::Borrowed<engine::AssetStore>>;

    GamePluginsRepository(engine::Container& container, engine::World& world, engine::AssetStore& assets);

    [[nodiscard]] LazySequence<engine::GameObject*> GetAllPlugins() override;

    /// True when the template name, lower-cased, ends with ".gameplugin".
    [[nodiscard]] static bool IsPluginName(std::string_view templateName);

private:
    engine::Container& container_;
    engine::World& world_;
    engine::AssetStore& assets_;
};

}  // namespace tarnwell::core
