#pragma once
// Registers the core's scene components under their type names, so scene files and templates
// can carry them: "Game", "InputEventSystem", "StandaloneInputModule", "SplashScreen" (references
// "Button" and "Text"), "AnalyticsPlugin".

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::core {

void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::core
