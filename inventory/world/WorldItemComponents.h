#pragma once
// Registers the pick-up, loot, explosive, power-up and small world components under their type
// names, so templates can carry them.

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::inventory {

void RegisterWorldItemComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::inventory
