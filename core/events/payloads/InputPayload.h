#pragma once
// A pointer gesture of the map builder: Click, TapAndHold, TwoFingerTap.

#include "core/events/IEventPayload.h"

#include <glm/vec3.hpp>

#include <optional>

namespace tarnwell::core {

class InputPayload final : public IEventPayload {
public:
    glm::vec3 point1{0.0f};
    /// The second finger, for two-finger gestures.
    std::optional<glm::vec3> point2;
};

}  // namespace tarnwell::core
