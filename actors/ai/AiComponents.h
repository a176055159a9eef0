#pragma once
// Registers the components of the AI and of the conversations of non-player characters.

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::actors {

void RegisterAiComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::actors
