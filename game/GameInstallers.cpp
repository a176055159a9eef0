/*
 * Fills the table that turns an installer's name, as written in a scene file, into the function to
 * run. SetUpGameWorld calls it before registering the data scenes, which look the names up
 * whenever a scene opens.
 */
#include "game/GameInstallers.h"

#include "game/CommonProjectInstaller.h"
#include "game/CommonSceneInstaller.h"
#include "game/SceneInstallers.h"

namespace tarnwell::game {

// The strings are what scene files depend on: a function may be renamed freely, but a changed
// string breaks every file that lists the old one.
void RegisterGameInstallers(engine::InstallerRegistry& installers) {
    installers.Register("CommonProjectInstaller", &CommonProjectInstaller);
    installers.Register("CommonSceneInstaller", &CommonSceneInstaller);
    installers.Register("IntroSceneInstaller", &IntroSceneInstaller);
    installers.Register("MainMenuSceneInstaller", &MainMenuSceneInstaller);
    installers.Register("LoadoutSceneInstaller", &LoadoutSceneInstaller);
    installers.Register("StoreSceneInstaller", &StoreSceneInstaller);
    installers.Register("ZonesSceneInstaller", &ZonesSceneInstaller);
    installers.Register("ZoneSceneInstaller", &ZoneSceneInstaller);
    installers.Register("StatisticsSceneInstaller", &StatisticsSceneInstaller);
    installers.Register("MultiplayerSceneInstaller", &MultiplayerSceneInstaller);
    installers.Register("LevelSceneInstaller", &LevelSceneInstaller);
    installers.Register("MapBuilderSceneInstaller", &MapBuilderSceneInstaller);
    installers.Register("PrefabInstaller", &PrefabInstaller);
    installers.Register("PrefabInstallerInstaller", &PrefabInstallerInstaller);
}

}  // namespace tarnwell::game
