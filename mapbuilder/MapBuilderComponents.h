#pragma once
// Registers the map builder's scene components under their type names: "MapInputController" (on
// the template "MapInputController.PlayerController"), "MapBuilder" (in the scene "MapBuilder2") and
// the contents of its three level dialogs.

namespace engine {
class ComponentRegistry;
}

namespace tarnwell::mapbuilder {

void RegisterMapBuilderComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::mapbuilder
