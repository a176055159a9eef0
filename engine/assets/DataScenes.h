#pragma once
// Scenes as data. A scene file names the installers of its scope and holds its objects:
//   { "installers": ["CommonSceneInstaller", "IntroSceneInstaller"], "objects": [ {...}, ... ] }
// Opening such a scene: a new scope under the application scope runs the installers in the
// file's order, the objects are made with that scope's services (Awake/OnEnable), then the
// scope starts (its initialise hooks run, before any Start of the scene's components).

#include "engine/assets/AssetStore.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/scene/World.h"

#include <string>
#include <vector>

namespace engine {

/// Runs the named installers against a scope, in order; unknown names are logged and skipped.
void RunInstallers(Container& scope, const std::vector<std::string>& names,
                   const InstallerRegistry& installers);

/// Makes every scene under the asset store's Scenes/ folder loadable by its name. The store and
/// the registry must outlive the world's use of those scenes.
void RegisterDataScenes(World& world, AssetStore& assets, const InstallerRegistry& installers);

}  // namespace engine
