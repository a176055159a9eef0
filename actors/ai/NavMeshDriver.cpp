#include "actors/ai/NavMeshDriver.h"

#include <glm/geometric.hpp>

#include <utility>

namespace tarnwell::actors {

NavMeshDriver::NavMeshDriver(engine::Handle<engine::NavMeshAgent> agent, AnimationSyncMove syncMove)
    : agent_(std::move(agent)), syncMove_(std::move(syncMove)) {}

void NavMeshDriver::Move(const glm::vec3& destination, engine::GameObject& /*movable*/,
                         engine::Animator* /*animator*/) {
    engine::NavMeshAgent* agent = agent_.Get();
    if (agent == nullptr)
        return;
    if (glm::dot(destination, destination) > 1e-10f) {
        agent->updatePosition = true;
        agent->SetDestination(destination);
    }
    if (syncMove_)
        syncMove_(agent->DesiredVelocity(), destination, agent->CurrentSpeed());
}

}  // namespace tarnwell::actors
