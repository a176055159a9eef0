#pragma once
// One finger on the screen as the game reads it during a frame.

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Small and stable while the finger is down: the lowest id free when it began.
    int fingerId = 0;
    /// Screen pixels, (0,0) at the bottom-left.
    glm::vec2 position{0.0f};
    /// Movement since the previous frame.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
