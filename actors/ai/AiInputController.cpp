#include "actors/ai/AiInputController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace tarnwell::actors {

namespace {

// Fixed steps accumulate in floats, so the step at a whole or half second reads a hair below it;
// without this the step at half past would not tick, and the one at a whole second would count
// for the previous second, so that the next step ticked again.
constexpr double kClockTolerance = 1e-6;

}  // namespace

core::IMovable* AiInputController::Movable() const {
    if (core::IMovable* movable = movable_.Get())
        return movable;
    movable_ = Owner().GetComponent<core::IMovable>();
    return movable_.Get();
}

void AiInputController::Start() {
    aiSystem_ = Owner().GetComponent<AISystem>();
    agent_ = Owner().GetComponent<engine::NavMeshAgent>();
    animator_ = Owner().GetComponent<engine::Animator>();
}

void AiInputController::FixedUpdate() {
    core::IMovable* movable = Movable();
    if (movable == nullptr) {
        engine::Log::Info("Movable not found");
        return;
    }
    const double now = GetWorld().GetClock().Time();
    if (nextUpdate_ > now + kClockTolerance)
        return;
    nextUpdate_ = std::floor(now + kClockTolerance) + kTickInterval;
    AISystem* ai = aiSystem_.Get();
    engine::NavMeshAgent* agent = agent_.Get();
    if (ai == nullptr || agent == nullptr)
        return;
    // Held for the whole tick: a request it makes may replace it in the AI system.
    const auto behaviour = ai->GetCurrentBehaviour();
    if (!behaviour)
        return;
    const glm::vec3 destination = behaviour->OnBehaviourUpdate(*agent, animator_.Get());
    if (glm::dot(destination, destination) > 1e-10f)
        movable->Move(destination);
}

}  // namespace tarnwell::actors
