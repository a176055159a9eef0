/*
 * Finds a configuration by name and points the caller at its settings.
 */
#include "core/settings/GameSettingsLookup.h"

#include "core/config/Config.h"
#include "core/config/IPrefabConfiguration.h"

#include <string_view>

namespace tarnwell::core {

const GameSettings* FindGameSettings(const IPrefabConfigurationProvider& provider) {
    const IPrefabConfiguration* game = provider.GetConfigFor(std::string_view("Game"));
    if (game == nullptr)
        return nullptr;
    // No copy is made here: the caller borrows the pointer and must not delete it.
    return &game->GetConfigurationValue<GameSettings>(Config::GameSettings);
}

}  // namespace tarnwell::core
