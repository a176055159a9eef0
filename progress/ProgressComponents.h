#pragma once
// The components of the chest dialogs, by the names their templates use.

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::progress {

void RegisterProgressComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::progress
