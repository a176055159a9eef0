/*
 * Binds what each scene needs beyond the common services. The installer of a scene first asks
 * SceneContextNames whether the scene manager's context names that scene, and binds nothing if it
 * does not; the context must therefore be set before the scene opens. Shared helpers add the
 * navigation commands and the content templates. Within an installer the order of the bindings can
 * matter, since initialise steps follow it, as with the main menu and the store screen.
 */
#include "game/SceneInstallers.h"

#include "actors/JoystickInputManager.h"
#include "actors/LineOfSight.h"
#include "actors/ai/AIDetection.h"
#include "actors/ai/AIMovement.h"
#include "actors/ai/AiBehaviorFactory.h"
#include "actors/ai/AiBehaviourBindings.h"
#include "actors/interaction/InteractionDriver.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/IPlayerAchievementsRepository.h"
#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/events/IEventManager.h"
#include "core/game/ILevelUiManager.h"
#include "core/game/ILoadoutUiManager.h"
#include "core/game/IMainMenu.h"
#include "core/game/IMultiplayerUiManager.h"
#include "core/game/IStatisticsUiManager.h"
#include "core/game/IStoreUiManager.h"
#include "core/game/IZoneUiManager.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/NavigationCommand.h"
#include "core/social/ISocialApiFacade.h"
#include "engine/scene/World.h"
#include "engine/services/GameServices.h"
#include "feedback/CameraEffectsDriver.h"
#include "feedback/EffectsDriver.h"
#include "feedback/FloatTextFactory.h"
#include "feedback/HapticEffectsDriver.h"
#include "inventory/world/MoneyLootGenerator.h"
#include "level/GameLevelManager.h"
#include "level/LevelEndedContentStrategy.h"
#include "level/LevelEventHandler.h"
#include "level/LevelMapGenerator.h"
#include "level/LevelProgressHandler.h"
#include "level/LevelRunLedger.h"
#include "mapbuilder/MapToolBuild2.h"
#include "mapbuilder/TerrainGridSystemFacade.h"
#include "progress/SocialDriver.h"
#include "screens/Intro.h"
#include "screens/LevelUiManager.h"
#include "screens/LoadoutUiManager.h"
#include "screens/MainMenu.h"
#include "screens/MultiplayerUiManager.h"
#include "screens/StatisticsUiManager.h"
#include "screens/StoreUiManager.h"
#include "screens/ThreeDimentionalMainMenu.h"
#include "screens/ZoneUiManager.h"

#include <memory>
#include <utility>

namespace tarnwell::game {
namespace {

using namespace tarnwell::core;

// Shared by every command that BindNavigation makes, so a change here affects the menus of all
// scenes.
constexpr float kMenuNavigationDelay = 0.3f;

// In "MainMenu" the store screen is no loader: the menu is the scene's.
void BindStoreScreen(engine::Container& scope, bool asLoader) {
    // The two bindings differ only in ILoadable. As the types are template arguments, the choice
    // takes two full statements, and a type added to one normally belongs in the other too.
    if (asLoader) {
        scope
            .Bind<IStoreUiManager, ILoadable, engine::ITickable, engine::IInitializable,
                  screens::StoreUiManager>()
            .To<screens::StoreUiManager>()
            .AsSingle();
        return;
    }
    scope.Bind<IStoreUiManager, engine::ITickable, engine::IInitializable, screens::StoreUiManager>()
        .To<screens::StoreUiManager>()
        .AsSingle();
}

}  // namespace

// Compares the whole name, with case. No context counts as no match, so a scene opened without one
// gets none of the services guarded by this test. With the context at "Store", StoreSceneInstaller
// goes on while LoadoutSceneInstaller returns.
bool SceneContextNames(engine::Container& scope, std::string_view scene) {
    const auto& context = scope.Resolve<ISceneManager>()->SceneContext();
    return context != nullptr && context->CurrentScene() == scene;
}

// Each call adds a separate string under the one id "ContentStrategy". The id keeps these
// templates apart from any other string in the container.
void BindContentStrategy(engine::Container& scope, std::string contentTemplate) {
    scope.Bind<std::string>()
        .WithId("ContentStrategy")
        .FromInstance(std::make_shared<std::string>(std::move(contentTemplate)));
}

// Builds the command at once, unlike a binding by class: the scene manager and the event bus are
// resolved during installation. Both must be bound by then, which holds because
// CommonProjectInstaller puts them in the application scope before any scene opens. Each call
// binds one more command, so a scene's commands are listed in the order of its calls.
void BindNavigation(engine::Container& scope, std::string label, std::string destination) {
    scope.Bind<INavigationCommand>().FromInstance(std::make_shared<NavigationCommand>(
        std::move(label), std::move(destination), scope.Resolve<ISceneManager>(),
        scope.Resolve<IEventManager>(), false, kMenuNavigationDelay, nullptr));
}

void IntroSceneInstaller(engine::Container& scope) {
    if (!SceneContextNames(scope, "Intro"))
        return;
    scope.Bind<IIntro, ILoadable, engine::ITickable, engine::IInitializable, screens::Intro>()
        .To<screens::Intro>()
        .AsSingle();
}

namespace {

// Awards, at the start of the scenes that show achievements, those the saved statistics earn.
void BindSocialDriver(engine::Container& scope) {
    // The lookups sit inside the method, so the repositories need not be bound before this call.
    // They come from CommonSceneInstaller, the social facade from the application scope and the
    // game services from SetUpGameWorld.
    scope.Bind<progress::SocialDriver, engine::IInitializable>().FromMethod<progress::SocialDriver>(
        [](engine::Container& s) {
            // The local user is read once, when the driver is made, and goes with the game
            // services into the adapter that the driver owns a share of.
            auto services = std::make_shared<progress::GameServicesAchievements>(
                *s.Resolve<engine::GameServices>(), s.Resolve<ISocialApiFacade>()->GetLocalUser());
            return std::make_shared<progress::SocialDriver>(
                s.Resolve<IPlayerAchievementsRepository>(), s.Resolve<IPrefabConfigurationProvider>(),
                s.Resolve<IPlayerStatisticsRepository>(), std::move(services));
        });
}

// The rest of "MainMenu", bound after the menu.
void BindMainMenuScene(engine::Container& scope) {
    BindSocialDriver(scope);
    // Bound after the menu, so that its initialise step runs second: it makes the dialog host.
    BindStoreScreen(scope, false);
    // The label and the scene it leads to are separate: "Play" opens "Zones" and "Shop" opens
    // "Store".
    BindNavigation(scope, "Loadout", "Loadout");
    BindNavigation(scope, "Play", "Zones");
    BindNavigation(scope, "Shop", "Store");
    BindContentStrategy(scope, "ChestOpenContentStrategy.UIContentStrategy");
    BindContentStrategy(scope, "ChestItemContentStrategy.UIContentStrategy");
}

// The menu class is a parameter so that both main menus get the same scene around them. It must
// fit every type in the Bind list, from IMainMenu to IInitializable.
template <class Menu>
void BindMainMenu(engine::Container& scope) {
    if (!SceneContextNames(scope, "MainMenu"))
        return;
    // The word "template" is required because the type returned by Bind depends on Menu; without
    // it the compiler would read the "<" after To as a comparison.
    scope.Bind<IMainMenu, ILoadable, engine::ITickable, engine::IInitializable, Menu>()
        .template To<Menu>()
        .AsSingle();
    BindMainMenuScene(scope);
}

}  // namespace

void MainMenuSceneInstaller(engine::Container& scope) {
    BindMainMenu<screens::ThreeDimentionalMainMenu>(scope);
}

// Differs from MainMenuSceneInstaller only in the menu class. Both test for "MainMenu", so running
// the two in one scope would bind the menu and all its commands twice.
void FlatMainMenuSceneInstaller(engine::Container& scope) {
    BindMainMenu<screens::MainMenu>(scope);
}

void LoadoutSceneInstaller(engine::Container& scope) {
    if (!SceneContextNames(scope, "Loadout"))
        return;
    BindNavigation(scope, "Main Menu", "MainMenu");
    BindNavigation(scope, "Play Game", "Zones");
    scope
        .Bind<ILoadoutUiManager, ILoadable, engine::ITickable, engine::IInitializable,
              screens::LoadoutUiManager>()
        .To<screens::LoadoutUiManager>()
        .AsSingle();
}

void StoreSceneInstaller(engine::Container& scope) {
    if (!SceneContextNames(scope, "Store"))
        return;
    // The commands are bound before the screen here, which is fine because they are finished
    // objects with no initialise step of their own in the list of bound types.
    BindNavigation(scope, "Main Menu", "MainMenu");
    BindNavigation(scope, "Loadout", "Loadout");
    // In this scene the store screen is the loader, so ILoadable is among its types; in "MainMenu"
    // the menu has that role.
    BindStoreScreen(scope, true);
}

void ZonesSceneInstaller(engine::Container& scope) {
    if (!SceneContextNames(scope, "Zones"))
        return;
    scope.Bind<IZoneUiManager, ILoadable, engine::IInitializable, screens::ZoneUiManager>()
        .To<screens::ZoneUiManager>()
        .AsSingle();
    BindNavigation(scope, "Main Menu", "MainMenu");
}

// For "Zone", the scene of a single zone, and not for "Zones": the test compares whole names, so
// neither installer answers to the other's scene.
void ZoneSceneInstaller(engine::Container& scope) {
    if (!SceneContextNames(scope, "Zone"))
        return;
    scope.Bind<ILevelUiManager, ILoadable, engine::IInitializable, screens::LevelUiManager>()
        .To<screens::LevelUiManager>()
        .AsSingle();
    BindNavigation(scope, "Main Menu", "MainMenu");
    BindNavigation(scope, "Zones", "Zones");
    BindContentStrategy(scope, "LoadingDialogContentStrategy.UIContentStrategy");
}

void StatisticsSceneInstaller(engine::Container& scope) {
    if (!SceneContextNames(scope, "Statistics"))
        return;
    // Needed here as well as in the main menu, since each scene has its own scope and a driver
    // bound in one is not there in the other.
    BindSocialDriver(scope);
    scope
        .Bind<IStatisticsUiManager, ILoadable, engine::IInitializable, engine::ITickable,
              screens::StatisticsUiManager>()
        .To<screens::StatisticsUiManager>()
        .AsSingle();
    BindNavigation(scope, "Main Menu", "MainMenu");
}

void MultiplayerSceneInstaller(engine::Container& scope) {
    if (!SceneContextNames(scope, "Multiplayer"))
        return;
    BindNavigation(scope, "Main Menu", "MainMenu");
    scope
        .Bind<IMultiplayerUiManager, ILoadable, engine::ITickable, engine::IInitializable,
              screens::MultiplayerUiManager>()
        .To<screens::MultiplayerUiManager>()
        .AsSingle();
}

// Binds the services of a running level: detection and movement of the AI, effects, the map,
// input, progress and the end of the run. It has no navigation commands, unlike the menu scenes.
void LevelSceneInstaller(engine::Container& scope) {
    if (!SceneContextNames(scope, "Level"))
        return;
    scope.Bind<IAIDetection>().To<actors::AIDetection>().AsSingle();
    scope.Bind<IAIMovement>().To<actors::AIMovement>().AsSingle();
    // Gets its updates as a late tick, like the effects and camera drivers below, whereas the
    // progress handler further down asks for the ordinary tick.
    scope.Bind<engine::ILateTickable, IInteractionDriver, engine::IInitializable>()
        .To<actors::InteractionDriver>()
        .AsSingle();
    scope.Bind<engine::ILateTickable, IEffectsDriver, engine::IInitializable>()
        .To<feedback::EffectsDriver>()
        .AsSingle();
    scope.Bind<engine::ILateTickable, ICameraEffectsDriver, engine::IInitializable>()
        .To<feedback::CameraEffectsDriver>()
        .AsSingle();
    scope.Bind<IHapticEffectsDriver, engine::IInitializable>().To<feedback::HapticEffectsDriver>().AsSingle();
    scope.Bind<IFloatTextFactory>().To<feedback::FloatTextFactory>().AsSingle();
    scope.Bind<ITerrainGridSystem>().To<mapbuilder::TerrainGridSystemFacade>().AsSingle();
    scope.Bind<ILevelMapGenerator, ILoadable, engine::IInitializable, level::LevelMapGenerator>()
        .To<level::LevelMapGenerator>()
        .AsSingle();
    scope.Bind<IAiBehaviorFactory>().To<actors::AiBehaviorFactory>().AsSingle();
    scope.Bind<ILineOfSight>().To<actors::LineOfSight>().AsSingle();
    scope.Bind<IInputManager>().To<actors::JoystickInputManager>().AsSingle();
    scope.Bind<engine::IInitializable, level::LevelEventHandler>().To<level::LevelEventHandler>().AsSingle();
    scope.Bind<engine::IInitializable, engine::ITickable, level::ILevelProgressHandler>()
        .To<level::LevelProgressHandler>()
        .AsSingle();
    scope.Bind<ILevelManager>().To<level::GameLevelManager>().AsSingle();
    // The ledger and the services of the level's end are bound under their own classes, with no
    // interface between them and their users.
    scope.Bind<level::LevelRunLedger>().To<level::LevelRunLedger>().AsSingle();
    scope.Bind<level::LevelEndedServices>().To<level::LevelEndedServices>().AsSingle();
    scope.Bind<inventory::IMoneyLootGenerator>().To<inventory::MoneyLootGenerator>().AsSingle();
    // These four join the template that CommonSceneInstaller has already bound. A dialog added to
    // the level needs its template listed here.
    BindContentStrategy(scope, "LoadingDialogContentStrategy.UIContentStrategy");
    BindContentStrategy(scope, "LevelCompletedContentStrategy.UIContentStrategy");
    BindContentStrategy(scope, "LevelFailedContentStrategy.UIContentStrategy");
    BindContentStrategy(scope, "GameMenu.UIContentStrategy");
    // A new behaviour of each class for every request of the list.
    actors::BindAiBehaviours(scope);
}

void MapBuilderSceneInstaller(engine::Container& scope) {
    // The scene is called "MapBuilder2", unlike the installer, which is registered as
    // "MapBuilderSceneInstaller". Changing either name to match the other would stop the bindings.
    if (!SceneContextNames(scope, "MapBuilder2"))
        return;
    scope.Bind<IMapToolBuilder, engine::IInitializable, mapbuilder::MapToolBuild2>()
        .To<mapbuilder::MapToolBuild2>()
        .AsSingle();
    // LevelSceneInstaller binds the same facade. The two never meet in one scope, because the
    // context holds a single scene name.
    scope.Bind<ITerrainGridSystem>().To<mapbuilder::TerrainGridSystemFacade>().AsSingle();
    BindContentStrategy(scope, "LoadingDialogContentStrategy.UIContentStrategy");
    BindContentStrategy(scope, "LevelSettingsContentStrategy.UIContentStrategy");
    BindContentStrategy(scope, "LoadLevelContentStrategy.UIContentStrategy");
    BindContentStrategy(scope, "LevelNameDialogContentStrategy.UIContentStrategy");
}

// Binds nothing, but RegisterGameInstallers registers it by name, so a scene file that lists it
// still finds an installer. The same is true of PrefabInstallerInstaller.
void PrefabInstaller(engine::Container& /*scope*/) {}

void PrefabInstallerInstaller(engine::Container& /*scope*/) {}

}  // namespace tarnwell::game
