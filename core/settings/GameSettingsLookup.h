#pragma once
// Where the game-wide settings are read from: the configuration "Game".

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/settings/GameSettings.h"

namespace tarnwell::core {

/// The settings of the configuration "Game", or null when there is no such configuration. A
/// "Game" configuration whose settings cannot be read fails as any configuration read does.
[[nodiscard]] const GameSettings* FindGameSettings(const IPrefabConfigurationProvider& provider);

}  // namespace tarnwell::core
