#pragma once
// Every installer of the game under its name, as scene files list them.

#include "engine/di/InstallerRegistry.h"

namespace tarnwell::game {

/// "CommonProjectInstaller", "CommonSceneInstaller", the nine scene installers
/// ("IntroSceneInstaller" ... "MapBuilderSceneInstaller"), "PrefabInstaller" and
/// "PrefabInstallerInstaller".
void RegisterGameInstallers(engine::InstallerRegistry& installers);

}  // namespace tarnwell::game
