#pragma once
// A scroll of the map builder.

#include "core/events/IEventPayload.h"

#include <glm/vec3.hpp>

namespace tarnwell::core {

class ScrollPayload final : public IEventPayload {
public:
    glm::vec3 delta{0.0f};
};

}  // namespace tarnwell::core
