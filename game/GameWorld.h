#pragma once
// Sets up a world for the game, the same for the desktop program and for scenario tests:
// component types, the asset store, the tween system, the game services and analytics (each
// unless the world has one already, as a test's steered stand-in), the installers, the scenes of
// the asset folder, and the application scope built and started. The program adds its window,
// input and sound modules and then opens the first scene.

#include "engine/assets/AssetStore.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/io/DataFolder.h"
#include "engine/io/SaveStorage.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <string>

namespace tarnwell::game {

/// Call once, on a fresh world, before any scene opens, after the render module if there is
/// one (its quality levels are the ones the governors lower). The registry it returns is owned by the
/// world; tests may replace installers in it before the scenes that run them open. An error
/// while building the application scope is logged and start-up goes on. Save files and
/// preferences live in the data folder (tests pass a temporary one).
engine::InstallerRegistry& SetUpGameWorld(
    engine::World& world, const std::filesystem::path& assetsRoot = engine::AssetStore::DefaultRoot(),
    const engine::DataFolder& dataFolder = engine::DataFolder::ForCurrentUser());

/// The scene the game opens first; without it the assets folder holds no game.
inline constexpr const char* kFirstScene = "SignIn";

/// Opens `scene` as the program's first scene: the first scene as it is, any other as a
/// navigation to it would open it, so that its own services are bound. The scene must exist.
void OpenFirstScene(engine::World& world, const std::string& scene);

}  // namespace tarnwell::game
