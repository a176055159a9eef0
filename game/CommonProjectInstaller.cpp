/*
 * Binds the services that last as long as the application, as opposed to the per-scene ones of
 * CommonSceneInstaller. SetUpGameWorld calls it after binding the platform objects, and then
 * starts the scope. The scene manager and the event bus are bound here so that code in different
 * scenes meets at the same objects.
 */
#include "game/CommonProjectInstaller.h"

#include "catalogue/Catalogue.h"
#include "core/assets/AnimationRepositories.h"
#include "core/assets/AudioRepositories.h"
#include "core/device/Device.h"
#include "core/events/EventManager.h"
#include "core/game/SharedSceneLoad.h"
#include "core/levels/WaveObjectiveSettingsFactory.h"
#include "core/scene/NavigationController.h"
#include "core/scene/SceneContextManager.h"
#include "core/social/SocialApiFacade.h"
#include "engine/assets/AssetStore.h"
#include "engine/device/DeviceInfo.h"
#include "engine/io/DataFolder.h"
#include "engine/scene/World.h"
#include "feedback/HapticUiEffectsDriver.h"
#include "feedback/SoundDriver.h"
#include "progress/DirectoryLevelRepository.h"
#include "progress/GameEventsRepository.h"
#include "ui/SnapshotCache.h"
#include "ui/SpriteRepository.h"

namespace tarnwell::game {

void CommonProjectInstaller(engine::Container& scope) {
    using namespace tarnwell::core;
    // The data folder is resolved inside the method, not while installing, so it only has to be
    // bound by the time the cache is first asked for. The application version goes in beside it.
    scope.Bind<ISnapshotCache>().FromMethod<ui::SnapshotCache>([](engine::Container& app) {
        return std::make_shared<ui::SnapshotCache>(*app.Resolve<engine::DataFolder>(),
                                                   engine::DeviceInfo::ApplicationVersion());
    });
    // Has to stay in the application scope: OpenFirstScene sets the context here before a scene
    // opens, and that scene's installers then read it through SceneContextNames.
    scope.Bind<ISceneManager>().To<SceneContextManager>().AsSingle();
    scope.Bind<ILevelRepository, engine::IInitializable>()
        .To<progress::DirectoryLevelRepository>()
        .AsSingle();
    // OnEscapeKey looks this bus up in the application scope, while BindNavigation reaches it from
    // a scene's scope; a bus bound per scene would be hidden from the former.
    scope.Bind<IEventManager, engine::ITickable>().To<EventManager>().AsSingle();
    // No application-wide IMoveDriver: a PlayerMoveDriver is made for one character, from its
    // controller and configuration, by the composition of the player.
    scope.Bind<INavigationController, engine::IInitializable>().To<NavigationController>().AsSingle();
    scope.Bind<IAvatarMaskRepository>().To<AvatarMaskRepository>().AsSingle();
    scope.Bind<ISpriteRepository>().To<ui::SpriteRepository>().AsSingle();
    scope.Bind<IGameEventsRepository, engine::ILateTickable>()
        .To<progress::GameEventsRepository>()
        .AsSingle();
    scope.Bind<IWaveObjectiveSettingsFactory>().To<WaveObjectiveSettingsFactory>().AsSingle();
    scope.Bind<IAudioClipRepository>().To<AudioClipRepository>().AsSingle();
    scope.Bind<IAddressedAudioClipRepository>().To<AddressedAudioClipRepository>().AsSingle();
    scope.Bind<ISoundDriver, engine::ITickable, engine::IInitializable>()
        .To<feedback::SoundDriver>()
        .AsSingle();
    scope.Bind<IHapticUiEffectsDriver, engine::IInitializable>()
        .To<feedback::HapticUiEffectsDriver>()
        .AsSingle();
    scope.Bind<engine::ITickable, IDevice>().To<Device>().AsSingle();
    scope.Bind<ISocialApiFacade>().To<SocialApiFacade>().AsSingle();
    catalogue::RegisterCatalogue(scope);

    // The scene bootstraps' shared record of the last scene load they started.
    scope.Bind<SharedSceneLoad>().To<SharedSceneLoad>().AsSingle();
}

}  // namespace tarnwell::game
