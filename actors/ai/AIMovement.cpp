/*
 * Picks random points around an agent and snaps them to the navigation mesh. GenerateWaypoint
 * passes the agent's position and wanderRadius to RandomNavSphere, which does the work.
 */
#include "actors/ai/AIMovement.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

namespace tarnwell::actors {

AIMovement::AIMovement() : random_(std::random_device{}()) {}

std::optional<glm::vec3> AIMovement::GenerateWaypoint(engine::NavMeshAgent& agent) {
    return RandomNavSphere(agent, agent.GetTransform().Position(), wanderRadius, -1);
}

std::optional<glm::vec3> AIMovement::RandomNavSphere(const engine::NavMeshAgent& agent,
                                                     const glm::vec3& origin, float dist, int areaMask) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    glm::vec3 inside;
    // Rejection sampling keeps the points uniform in the ball: (0.9, 0.9, 0) has squared length
    // 1.62 and is drawn again, (0.5, 0.5, 0.5) has 0.75 and passes.
    do {
        inside = {unit(random_), unit(random_), unit(random_)};
    } while (glm::dot(inside, inside) > 1.0f);
    const auto* navigation = agent.GetWorld().FindModule<engine::NavigationSystem>();
    if (navigation == nullptr)
        return std::nullopt;
    // dist serves twice: it scales the random offset and bounds the search around the resulting
    // point.
    if (const auto hit = navigation->SamplePosition(origin + inside * dist, dist, areaMask))
        return hit->position;
    return std::nullopt;
}

}  // namespace tarnwell::actors
