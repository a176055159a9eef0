#pragma once
// Where a wandering character walks next.

#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class NavMeshAgent;
}

namespace tarnwell::core {

class IAIMovement {
public:
    virtual ~IAIMovement() = default;
    /// A random point of the navigation mesh around the agent; none when the mesh has no point
    /// near the sample.
    virtual std::optional<glm::vec3> GenerateWaypoint(engine::NavMeshAgent& agent) = 0;
};

}  // namespace tarnwell::core
