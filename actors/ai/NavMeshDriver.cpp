#include "actors/ai/NavMeshDriver.h"

#include <glm/geometric.hpp>

#include <utility>

namespace tarnwell::actors {

NavMeshDriver::NavMeshDriver(engine::Handle<engine::NavMeshAgent> agent,
                             engine::Handle<AnimationSyncer> animationSyncer)
    : agent_(std::move(agent)), animationSyncer_(std::move(animationSyncer)) {}

void NavMeshDriver::Move(const glm::vec3& destination, engine::GameObject& /*movable*/,
                         engine::Animator* /*animator*/) {
    engine::NavMeshAgent* agent = agent_.Get();
    if (agent == nullptr)
        return;
    if (glm::dot(destination, destination) > 1e-10f) {
        agent->updatePosition = true;
        agent->SetDestination(destination);
    }
    // The root motion is scaled by the speed the behaviour set, not by how fast the agent moved:
    // an agent that walks only by its animation (acceleration 0) would otherwise never start.
    if (AnimationSyncer* syncer = animationSyncer_.Get())
        syncer->Move(agent->DesiredVelocity(), destination, agent->speed);
}

}  // namespace tarnwell::actors
