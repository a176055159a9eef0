#pragma once
// Acts on Navigate: stores the new scene context (zone and level carried over) and opens the
// scene, at once or as a background load that the scene's modal dialog shows as a loading bar.
// An application single; it listens from its initialise hook on and never stops.

#include "core/events/IEventManager.h"
#include "core/scene/INavigationController.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/time/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace tarnwell::core {

class NavigationController final : public INavigationController, public engine::IInitializable {
public:
    using Inject = engine::Deps<ISceneManager, IEventManager, engine::Borrowed<engine::World>>;

    NavigationController(std::shared_ptr<ISceneManager> sceneManager,
                         std::shared_ptr<IEventManager> eventManager, engine::World& world);

    /// Registers OnNavigateScene as listener of Navigate; called once by the scope.
    void Initialize() override;

    /// The Navigate listener. Anything but a NavigationEventParameter is the raiser's error:
    /// throws std::invalid_argument, which ends the dispatch. With no context yet, zone and level
    /// start empty. A background load waits its delay in a task on a new object of the active
    /// scene, starts the load and raises ShowDialog with it. A second request in the frame of
    /// the first is ignored with a warning: one tap or one screen build opens one scene.
    void OnNavigateScene(const EventPayloadPtr& payload);

private:
    static engine::Task BackgroundLoad(engine::World& world, std::shared_ptr<IEventManager> eventManager,
                                       std::string scene, float delay);

    std::shared_ptr<ISceneManager> sceneManager_;
    std::shared_ptr<IEventManager> eventManager_;
    engine::World& world_;
    /// The frame of the last request acted on; none before the first.
    std::optional<std::uint64_t> lastFrame_;
};

}  // namespace tarnwell::core
