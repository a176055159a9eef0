#pragma once
// Random wander waypoints on the navigation mesh, within 35 m of the character.

#include "core/contracts/actors/IAIMovement.h"

#include <random>

namespace tarnwell::actors {

class AIMovement final : public core::IAIMovement {
public:
    AIMovement();

    std::optional<glm::vec3> GenerateWaypoint(engine::NavMeshAgent& agent) override;
    /// The mesh point nearest to origin + (a random point in the unit sphere) x dist, within
    /// dist, on the areas of `areaMask` (-1: all); none when there is no such point.
    std::optional<glm::vec3> RandomNavSphere(const engine::NavMeshAgent& agent, const glm::vec3& origin,
                                             float dist, int areaMask);

    float wanderRadius = 35.0f;

private:
    std::mt19937 random_;
};

}  // namespace tarnwell::actors
