#pragma once
// The platform's haptic feedback: typed vibrations asked for by game code. A world module, so a
// test can put a recording stand-in in place of the device's.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/WorldModule.h"

namespace engine {

enum class HapticKind { Selection, SoftImpact, MediumImpact, RigidImpact, HeavyImpact };

struct HapticRequest {
    HapticKind kind = HapticKind::Selection;
    /// Where the device has no typed haptics, a plain vibration instead.
    bool fallBackToVibration = true;
    /// Also rumble game controllers.
    bool rumbleControllers = true;
    /// The component the facility may run timed steps on.
    Handle<Component> host;
    /// -1: every controller.
    int controllerId = -1;
};

class HapticFeedback : public WorldModule {
public:
    /// Prepares the device; called before the first request, again without harm.
    virtual void CreateEngine() = 0;
    /// Vibrates as asked, or does nothing where nothing can vibrate.
    virtual void Play(const HapticRequest& request) = 0;
};

}  // namespace engine
