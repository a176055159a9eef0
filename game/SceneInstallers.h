#pragma once
// The per-scene installers. Every scene lists all of them; each binds only when the current
// scene context names its own scene, so with no context (the very first opening) none binds.

#include "engine/di/Container.h"

#include <string>
#include <string_view>

namespace tarnwell::game {

void IntroSceneInstaller(engine::Container& scope);
void MainMenuSceneInstaller(engine::Container& scope);
/// "MainMenu" with the flat menu in place of the 3D one. The game does not register it; a build
/// that registers it as "MainMenuSceneInstaller" gets the flat menu.
void FlatMainMenuSceneInstaller(engine::Container& scope);
void LoadoutSceneInstaller(engine::Container& scope);
void StoreSceneInstaller(engine::Container& scope);
void ZonesSceneInstaller(engine::Container& scope);
void ZoneSceneInstaller(engine::Container& scope);
void StatisticsSceneInstaller(engine::Container& scope);
/// The lobby, with "Main Menu" in its top bar.
void MultiplayerSceneInstaller(engine::Container& scope);
void LevelSceneInstaller(engine::Container& scope);
void MapBuilderSceneInstaller(engine::Container& scope);
/// Bind nothing.
void PrefabInstaller(engine::Container& scope);
void PrefabInstallerInstaller(engine::Container& scope);

/// True when a scene context exists and its CurrentScene equals `scene` exactly.
[[nodiscard]] bool SceneContextNames(engine::Container& scope, std::string_view scene);
/// Adds a modal-dialog content template name to the scope's "ContentStrategy" texts.
void BindContentStrategy(engine::Container& scope, std::string contentTemplate);
/// Adds a menu navigation to the scope's INavigationCommand list: a plain load after 0.3 s.
void BindNavigation(engine::Container& scope, std::string label, std::string destination);

}  // namespace tarnwell::game
