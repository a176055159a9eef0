#pragma once
// What the desktop's keys do beyond the joystick (Input maps the arrows and WASD).

#include "engine/scene/World.h"

namespace tarnwell::game {

/// Escape does what the level's game-menu button does: while "Level" is the active scene it
/// raises ShowOverlayDialog with a GameMenuPayload on the bus and puts the time scale back to 1.
/// Elsewhere it does nothing. The game menu itself is not built yet: until it is, nothing
/// answers the request. Returns whether the menu was asked for.
bool OnEscapeKey(engine::World& world);

}  // namespace tarnwell::game
