#pragma once
// Registers the interface's scene components under their type names: "UiElement", "TextElement".

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::ui {

void RegisterUiComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::ui
