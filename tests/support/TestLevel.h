#pragma once
// The test world as the game builds it: the catalogue registered as the game registers it, the
// world set up as the program sets it up, and a level scene through the game's own installer.
// For the tests of the layers that see the catalogue and the game.

#include "actors/JoystickInputManager.h"
#include "actors/ai/AIDetection.h"
#include "actors/ai/AIMovement.h"
#include "actors/ai/AiBehaviorFactory.h"
#include "actors/ai/AiBehaviourBindings.h"
#include "catalogue/Catalogue.h"
#include "core/contracts/actors/IAIDetection.h"
#include "core/contracts/actors/IAIMovement.h"
#include "core/contracts/actors/IAiBehaviorFactory.h"
#include "core/contracts/actors/IInputManager.h"
#include "core/device/IDevice.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/levels/WaveObjectiveSettingsFactory.h"
#include "game/CommonSceneInstaller.h"
#include "game/GameWorld.h"
#include "tests/support/PlayerLookup.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarnwell_testing {

/// A device that never asks for the low-quality content.
class FullQualityDevice final : public tarnwell::core::IDevice {
public:
    [[nodiscard]] bool IsLowQuality() const override { return false; }
};

/// The catalogue registered in the application scope as the game registers it, beside the bus
/// (the test's own unless the world has one), the wave generator and a full-quality device; the
/// world's configuration lookup becomes the one over it.
inline const std::shared_ptr<tarnwell::core::PrefabConfigurationProvider>& UseCatalogue(TestWorld& test) {
    using namespace tarnwell;
    engine::Container& app = test.world.AppScope();
    if (test.bus == nullptr)
        test.OwnBus();
    app.Bind<core::IEventManager>().FromInstance(test.bus);
    app.Bind<core::IWaveObjectiveSettingsFactory>().To<core::WaveObjectiveSettingsFactory>().AsSingle();
    app.Bind<core::IDevice>().FromInstance(std::make_shared<FullQualityDevice>());
    catalogue::RegisterCatalogue(app);
    Configurations all;
    for (auto& config : app.ResolveAll<core::IPrefabConfiguration>()) all.push_back(std::move(config));
    return test.Configure(std::move(all));
}

/// The world as the program sets it up, over `assetsRoot`, with the saves in `dataFolder` (none:
/// the test world's data folder). TestWorld::Modules() may add, before this, only what the
/// program leaves out. The installers registered, for a scene's installers to be run from.
inline engine::InstallerRegistry& UseGameWorld(
    TestWorld& test, const std::filesystem::path& assetsRoot = engine::AssetStore::DefaultRoot(),
    const std::optional<std::filesystem::path>& dataFolder = std::nullopt) {
    engine::InstallerRegistry& installers = tarnwell::game::SetUpGameWorld(
        test.world, assetsRoot, engine::DataFolder(dataFolder.value_or(test.data.Path())));
    test.assets = test.world.FindModule<engine::AssetStore>();
    test.render = test.world.FindModule<engine::RenderSystem>();
    test.animation = test.world.FindModule<engine::AnimationSystem>();
    test.ik = test.world.FindModule<engine::IkSystem>();
    test.physics = test.world.FindModule<engine::PhysicsWorld>();
    test.nav = test.world.FindModule<engine::NavigationSystem>();
    return installers;
}

/// What LevelScene() binds besides the common scene services.
struct LevelOptions {
    /// Where the level generator would say the player is.
    std::shared_ptr<PlayerLookup> players = std::make_shared<PlayerLookup>();
    /// The steering input of every controller; none: the level's joystick.
    std::shared_ptr<tarnwell::core::IInputManager> input;
    /// The test's own services, bound in the level scope before it starts.
    std::function<void(engine::Container&)> bind;
};

/// A started "Level" scene over the game world: the common scene services through the game's
/// installer, and what the level scene's own installer binds for characters (the level
/// generator's player lookup, AI detection, movement and behaviours, the input). The test world's
/// bus becomes the scene's.
inline engine::Container& LevelScene(TestWorld& test, const LevelOptions& options) {
    using namespace tarnwell;
    engine::Container& scope = *test.Scene("Level", true).Scope();
    game::CommonSceneInstaller(scope);
    scope.Bind<core::ILevelMapGenerator>().FromInstance(options.players);
    scope.Bind<core::IAIDetection>().To<actors::AIDetection>().AsSingle();
    scope.Bind<core::IAIMovement>().To<actors::AIMovement>().AsSingle();
    scope.Bind<core::IAiBehaviorFactory>().To<actors::AiBehaviorFactory>().AsSingle();
    actors::BindAiBehaviours(scope);
    if (options.input != nullptr)
        scope.Bind<core::IInputManager>().FromInstance(options.input);
    else
        scope.Bind<core::IInputManager>().To<actors::JoystickInputManager>().AsSingle();
    if (options.bind)
        options.bind(scope);
    scope.Start();
    test.bus = scope.Resolve<core::IEventManager>();
    return scope;
}

}  // namespace tarnwell_testing
