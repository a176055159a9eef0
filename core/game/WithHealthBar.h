#pragma once
// A character's health bar: the interface template "PlayerHud.UICanvas" under the character,
// drawn over the screen for the player and in the world above everyone else.

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace tarnwell::core {

inline constexpr const char* kHealthBarTemplate = "PlayerHud.UICanvas";

/// Parents a new health bar canvas under `character` (sort order -1, plane distance 2, the main
/// camera as its camera) in `renderMode`; a missing template leaves the character without one
/// (the interface store says so). Returns the character.
engine::GameObject& WithHealthBar(engine::GameObject& character, engine::Container& container,
                                  engine::RenderMode renderMode);

}  // namespace tarnwell::core
