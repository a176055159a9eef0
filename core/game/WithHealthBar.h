#pragma once
// A character's health bar: the interface template "PlayerHud.UICanvas" under the character,
// drawn over the screen for the player and in the world above everyone else. Made by the
// bound HeadsUpComposers (see there).

#include "core/game/HeadsUpComposers.h"

namespace tarnwell::core {

inline constexpr const char* kHealthBarTemplate = "PlayerHud.UICanvas";

/// Gives `character` a health bar and a new health bar canvas in `renderMode`; a missing
/// template leaves the character without the canvas (the interface store says so). Returns the
/// character.
engine::GameObject& WithHealthBar(engine::GameObject& character, engine::Container& container,
                                  engine::RenderMode renderMode);

}  // namespace tarnwell::core
