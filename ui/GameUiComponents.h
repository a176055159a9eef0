#pragma once
// Registers the game's own interface components under their type names: "UiElement",
// "TextElement", the element kinds, "Style", "ThemedButton", "ImageSprite", the dialog host and
// contents, the heads-up display. The toolkit's (canvas, text, image, ...) are in
// engine/ui/UiToolkitComponents.h.

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::ui {

void RegisterGameUiComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::ui
