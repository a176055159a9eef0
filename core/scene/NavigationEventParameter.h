#pragma once
// The payload of Navigate: which scene to open, the label it is opened with, and how.

#include "core/events/IEventPayload.h"

#include <string>

namespace tarnwell::core {

class NavigationEventParameter final : public IEventPayload {
public:
    std::string Scene;
    /// Becomes the new context's CurrentSceneContext.
    std::string SceneParameter;
    /// True: a background load behind the loading dialog; false: opened at once.
    bool Async = false;
    /// Seconds before a background load starts; unused otherwise.
    float Delay = 0.0f;
};

}  // namespace tarnwell::core
