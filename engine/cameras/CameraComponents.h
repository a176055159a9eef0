#pragma once

namespace engine {

class ComponentRegistry;

/// "VirtualCamera", "StateDrivenCamera" and "CameraBrain" with their fields.
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace engine
