/*
 * Keeps characters walking and reacts when the target comes within the alert radius. Each update
 * puts the held item away, lets Wander do its work and only then looks at the target, and it
 * returns destination_ whether or not it reacted. Two of the behaviours answer a near target with
 * a request for the alert state, the third with a change of speed alone.
 */
#include "actors/ai/WanderingAIBehaviours.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <utility>

namespace tarnwell::actors {
namespace {

// The limit itself counts as inside: with an alert radius of 10, a target at exactly 10 is
// noticed. Callers rule out a zero target first, because zero stands for no target and would be
// measured here as the world origin.
bool WithinAlert(const glm::vec3& target, const engine::NavMeshAgent& agent,
                 const core::AgentSettings& settings) {
    return glm::distance(target, agent.GetTransform().Position()) <= settings.AlertRadius;
}

}  // namespace

glm::vec3 PassiveAIBehaviour::OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* /*animator*/) {
    const core::AgentSettings settings = GetAgentSettings(agent);
    UnweildInventoryItem(agent.Owner());
    SetActiveTarget(agent.Owner(), true);
    Wander(agent, settings);
    const glm::vec3 target = Target(agent);
    if (!IsZero(target) && WithinAlert(target, agent, settings))
        Request(core::BehaviouralState::Alert);
    return destination_;
}

glm::vec3 IdleAIBehaviour::OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* /*animator*/) {
    const core::AgentSettings settings = GetAgentSettings(agent);
    // The first update clears a halt that an earlier behaviour may have left on the agent, such as
    // the one a chase orders on arrival.
    if (firstCall_) {
        firstCall_ = false;
        SetStopped(agent, false);
        ModifySpeed(agent, core::BehaviouralState::Unsuspecting, settings);
    }
    UnweildInventoryItem(agent.Owner());
    SetActiveTarget(agent.Owner(), true);
    Wander(agent, settings);
    const glm::vec3 target = Target(agent);
    if (!IsZero(target) && WithinAlert(target, agent, settings))
        Request(core::BehaviouralState::Alert);
    return destination_;
}

ByStandingAIBehaviour::ByStandingAIBehaviour(AIBehaviourServices services)
    : AIBehaviorBase(std::move(services)) {
    EnableGesture = true;
    GestureRandomiserChance = 1;
}

glm::vec3 ByStandingAIBehaviour::OnBehaviourUpdate(engine::NavMeshAgent& agent,
                                                   engine::Animator* /*animator*/) {
    const core::AgentSettings settings = GetAgentSettings(agent);
    UnweildInventoryItem(agent.Owner());
    SetActiveTarget(agent.Owner(), false);
    Wander(agent, settings);
    const glm::vec3 target = Target(agent);
    // Without a callback the speed is left as it is, however near the target comes.
    if (!IsZero(target) && WithinAlert(target, agent, settings) && HasCallback())
        ModifySpeed(agent, core::BehaviouralState::Alert, settings);
    return destination_;
}

}  // namespace tarnwell::actors
