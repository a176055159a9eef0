/*
 * Binds the services that belong to one scene, before the scene's own installer adds its screens.
 * A plain binding pairs interfaces with the class behind them; the two Make functions and the
 * lambda cover the objects that need other services or a callback to be built. Unlike the services
 * of CommonProjectInstaller, these are made anew for each scene, so state that must survive a
 * scene change has to be saved or kept in the application scope.
 */
#include "game/CommonSceneInstaller.h"

#include "actors/Gestures.h"
#include "composers/GameEntityComposers.h"
#include "composers/HeadsUpComposers.h"
#include "core/assets/AnimationRepositories.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/config/PrefabConfigurationProviderFacade.h"
#include "core/device/Device.h"
#include "core/game/GameConstructsRepository.h"
#include "core/game/GamePluginsRepository.h"
#include "core/prefabs/GamePrefabRepository.h"
#include "core/prefabs/PooledGamePrefabRepository.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"
#include "game/EmptyUnitActorInventoryUi.h"
#include "game/SceneInstallers.h"
#include "inventory/items/InventoryItemFactory.h"
#include "inventory/items/InventoryItemFactoryFacade.h"
#include "level/CommandSystem.h"
#include "level/EnemyWaveFactory.h"
#include "progress/AchievementsRepository.h"
#include "progress/AdsControllerFacade.h"
#include "progress/ChestPayout.h"
#include "progress/ChestRepository.h"
#include "progress/EngineAdsController.h"
#include "progress/LevelProgressRepository.h"
#include "progress/PlayerInventoryRepository.h"
#include "progress/PlayerInventoryRepositoryProxy.h"
#include "progress/PlayerStatisticsRepository.h"
#include "progress/RewardsRepository.h"
#include "progress/StoreManager.h"
#include "screens/TestMultiplayerGameController.h"
#include "ui/AddressedUIRepository.h"
#include "ui/GuiFactory.h"
#include "ui/SnapShotService.h"
#include "ui/SnapshotLoader.h"
#include "ui/UiRepository.h"
#include "ui/dialogs/UserInterfaceStyleFacade.h"

#include <memory>
#include <vector>

namespace tarnwell::game {
namespace {

using namespace tarnwell::core;

// Collects the configurations when it runs: one bound after that is not in the list the provider
// keeps. With no configuration bound, the provider gets an empty list.
std::shared_ptr<PrefabConfigurationProvider> MakeConfigurationProvider(engine::Container& scope) {
    // The lookup takes the unnamed configurations only; "FloatingTextConfig" is asked for by name.
    std::vector<std::shared_ptr<const IPrefabConfiguration>> configs;
    // Moving each pointer into the vector also turns it into a pointer to const, so the provider
    // can read the configurations but not change them through it.
    for (auto& config : scope.ResolveAll<IPrefabConfiguration>()) configs.push_back(std::move(config));
    return std::make_shared<PrefabConfigurationProvider>(std::move(configs));
}

// Hands the facade a callback instead of the provider itself, so that the provider is looked up at
// the time of use. Resolving it here would force the provider, and with it the list of
// configurations, to be built as soon as the facade is.
std::shared_ptr<PrefabConfigurationProviderFacade> MakeConfigurationFacade(engine::Container& scope) {
    // The facade lives in this scope, so the scope outlives every call of the source.
    return std::make_shared<PrefabConfigurationProviderFacade>(
        [&scope] { return scope.Resolve<IPrefabConfigurationProvider>(); });
}

}  // namespace

void CommonSceneInstaller(engine::Container& scope) {
    // Both composer sets are built right here, while the installer runs, and not on first use.
    // Each scene scope therefore gets the result of its own call.
    scope.Bind<EntityComposers>().FromInstance(MakeGameEntityComposers());
    scope.Bind<HeadsUpComposers>().FromInstance(MakeHeadsUpComposers());
    scope.Bind<IGamePrefabRepository>().To<GamePrefabRepository>().AsSingle();
    scope.Bind<IPooledGamePrefabRepository, engine::ILateTickable>()
        .To<PooledGamePrefabRepository>()
        .AsSingle();
    scope.Bind<IGameConstructsRepository>().To<GameConstructsRepository>().AsSingle();
    scope.Bind<IGamePluginsRepository>().To<GamePluginsRepository>().AsSingle();
    // Bound under the interface and under the class, so that code needing more than IGuiStrategy
    // offers can ask for the factory itself.
    scope.Bind<IGuiStrategy, ui::GuiFactory>().To<ui::GuiFactory>().AsSingle();
    scope.Bind<ISnapshotFactory>().To<ui::SnapShotService>().AsSingle();
    scope.Bind<IUiRepository>().To<ui::UiRepository>().AsSingle();
    scope.Bind<IAddressedUIRepository>().To<ui::AddressedUIRepository>().AsSingle();
    scope.Bind<IChestRepository>().To<progress::ChestRepository>().AsSingle();
    scope.Bind<IRewardRepository>().To<progress::RewardsRepository>().AsSingle();
    scope.Bind<IAnimationClipRepository>().To<AnimationClipRepository>().AsSingle();
    scope.Bind<IAddressedAnimationClipRepository>().To<AddressedAnimationClipRepository>().AsSingle();
    scope.Bind<IGestures>().To<actors::Gestures>().AsSingle();
    scope.Bind<IAnimatorOverrideRepository>().To<AnimatorOverrideRepository>().AsSingle();
    // The only two bindings here that pass named functions. The provider reads every unnamed
    // configuration of the scope, and the facade reaches the provider through the scope; see the
    // functions above.
    scope.Bind<IPrefabConfigurationProvider>().FromMethod<PrefabConfigurationProvider>(
        &MakeConfigurationProvider);
    scope.Bind<IPrefabConfigurationProviderFacade>().FromMethod<PrefabConfigurationProviderFacade>(
        &MakeConfigurationFacade);
    scope.Bind<IInventoryItemFactory>().To<inventory::InventoryItemFactory>().AsSingle();
    scope.Bind<IInventoryItemFactoryFacade>().To<inventory::InventoryItemFactoryFacade>().AsSingle();
    scope.Bind<IUserInterfaceStyleFacade>().To<ui::UserInterfaceStyleFacade>().AsSingle();
    // Gives characters an inventory bar whose methods do nothing, so that callers can use it
    // without a test for null.
    scope.Bind<IUnitActorInventoryUI>().To<EmptyUnitActorInventoryUi>().AsSingle();
    // One Bind call lists all three types, so that the object that gets the late ticks is the same
    // one that is handed out by interface or by class. Split into separate bindings, the ticks
    // could reach a different repository from the one the game changes.
    scope.Bind<IPlayerInventoryRepository, engine::ILateTickable, progress::PlayerInventoryRepository>()
        .To<progress::PlayerInventoryRepository>()
        .AsSingle();
    scope.Bind<IPlayerInventoryRepositoryProxy, progress::PlayerInventoryRepositoryProxy>()
        .To<progress::PlayerInventoryRepositoryProxy>()
        .AsSingle();
    // Settles, at every scene's start, a chest payout that a dying process left half done.
    scope.Bind<progress::ChestPayout, engine::IInitializable>().To<progress::ChestPayout>().AsSingle();
    scope.Bind<IPlayerStatisticsRepository>().To<progress::PlayerStatisticsRepository>().AsSingle();
    scope.Bind<IPlayerAchievementsRepository>().To<progress::AchievementsRepository>().AsSingle();
    scope.Bind<IStoreManager, engine::IInitializable>().To<progress::StoreManager>().AsSingle();
    // The template common to all scenes. Scene installers add theirs under the same id, so a
    // "Level" scope ends up with five: this one and the four of LevelSceneInstaller.
    BindContentStrategy(scope, "MessageContentStrategy.UIContentStrategy");
    scope.Bind<ISnapshotLoader>().To<ui::SnapshotLoader>().AsSingle();
    scope.Bind<level::IEnemyWaveFactory>().To<level::EnemyWaveFactory>().AsSingle();
    // The scene's own governor, beside the application's; it starts afresh in every scene.
    scope.Bind<engine::ITickable, IDevice>().To<Device>().AsSingle();
    // The controller is bound under its own class only. The next binding resolves it and returns
    // its Contract(), so whoever asks for IMultiplayerGameController gets the contract of this
    // controller and not the controller itself.
    scope.Bind<screens::TestMultiplayerGameController>()
        .To<screens::TestMultiplayerGameController>()
        .AsSingle();
    scope.Bind<IMultiplayerGameController>().FromMethod<screens::TestMatchContract>(
        [](engine::Container& s) { return s.Resolve<screens::TestMultiplayerGameController>()->Contract(); });
    scope.Bind<ICommandSystem>().To<level::CommandSystem>().AsSingle();
    scope.Bind<ILevelProgressRepository, engine::IInitializable, engine::ILateTickable>()
        .To<progress::LevelProgressRepository>()
        .AsSingle();
    // Two ads controllers share one interface and are told apart by id. A request for "Primary"
    // gets the engine's controller, a request without an id gets the facade bound next. Without
    // the id, the two bindings would compete for the same plain request.
    scope.Bind<IAdsController>().WithId("Primary").To<progress::EngineAdsController>().AsSingle();
    scope.Bind<IAdsController, engine::IInitializable, engine::ITickable>()
        .To<progress::AdsControllerFacade>()
        .AsSingle();
}

}  // namespace tarnwell::game
