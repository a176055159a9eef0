#pragma once
// Registers the components that move, aim and fire for characters under their type names:
// "Movable", "PlayerSimpleMoveController", "PlayerAutoShootController" and "AnimationSyncer"
// (fields "movementSpeed" and "turnDuration"), and the animation test controller "AnimController"
// (fields "speed" and "health").

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::actors {

void RegisterMovementComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::actors
