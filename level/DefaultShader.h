#pragma once
// The shader override of the game's look: the materials of a set of objects switched to another
// shader, their texture kept as its "_BaseMap". The level's floor and scenery take the game
// settings' DefaultShaderOverride, characters take it at composition, the player in a night
// level its NightShader.

#include "core/config/IPrefabConfigurationProvider.h"
#include "engine/scene/GameObject.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwell::level {

/// Switches every renderer material of `objects` and their descendants to `shaderName`, or with
/// none to the "Game" configuration's DefaultShaderOverride (nothing when that is missing or
/// empty). Objects with a particle system on themselves or below keep their materials, and so does
/// a material without a texture to carry over.
void SetDefaultShader(const std::vector<engine::GameObject*>& objects,
                      const core::IPrefabConfigurationProvider& provider,
                      const std::optional<std::string>& shaderName);

}  // namespace tarnwell::level
