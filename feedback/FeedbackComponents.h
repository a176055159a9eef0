#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tarnwell::feedback {

/// The camera rigs "CameraTopDown", "CameraRig" and "StateMachineCameraRig" (their settings come
/// from composition, not from the template), "DontDestroy" and "HapticProxyBehaviour".
void RegisterFeedbackComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::feedback
