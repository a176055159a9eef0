#pragma once
// Registers the dialog host and the dialog contents under their type names.

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::ui {

void RegisterDialogComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::ui
