/*
 * Ties each component type of this module to a text name in the registry, along with the fields
 * that can be reached by name.
 */
#include "feedback/FeedbackComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "feedback/CameraRig.h"
#include "feedback/CameraTopDown.h"
#include "feedback/DontDestroy.h"
#include "feedback/Floating.h"
#include "feedback/FloatingText.h"
#include "feedback/HapticProxyBehaviour.h"

namespace tarnwell::feedback {

void RegisterFeedbackComponents(engine::ComponentRegistry& registry) {
    // The camera types list no fields here; their values arrive through SetConfig.
    registry.Register<CameraTopDown>("CameraTopDown");
    registry.Register<CameraRig>("CameraRig");
    registry.Register<StateMachineCameraRig>("StateMachineCameraRig");
    registry.Register<DontDestroy>("DontDestroy");
    registry.Register<HapticProxyBehaviour>("HapticProxyBehaviour");
    // Fields are bound by member pointer, so renaming a member breaks the build here, while
    // changing the quoted name does not.
    registry.Register<FloatingText>("FloatingText")
        .Field("LifeTime", &FloatingText::LifeTime)
        .Field("FadeEnd", &FloatingText::FadeEnd)
        .Field("TextColor", &FloatingText::TextColor);
    registry.Register<Floating>("Floating")
        .Field("PositionMult", &Floating::PositionMult)
        .Field("PositionDirection", &Floating::PositionDirection);
}

}  // namespace tarnwell::feedback
