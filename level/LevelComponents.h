#pragma once
// Registers the components of level play that templates name: the level result dialogs.

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::level {

void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::level
