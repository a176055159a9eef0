#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tarnwell::feedback {

/// The camera rigs "CameraTopDown", "CameraRig" and "StateMachineCameraRig" (their settings come
/// from composition, not from the template), "DontDestroy", "HapticProxyBehaviour", and the
/// floating numbers' "FloatingText" and "Floating".
void RegisterFeedbackComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::feedback
