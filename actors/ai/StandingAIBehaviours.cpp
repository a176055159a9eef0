/*
 * Holds characters in place and, for the idle pair, turns the distance to the target into speech,
 * offers and state changes. The neutral behaviour asks for the receptive one inside the
 * interaction radius, and the receptive one withdraws its offer and asks for the neutral one
 * outside it. Each update returns the zero vector, so none of them gives the agent a destination.
 */
#include "actors/ai/StandingAIBehaviours.h"

#include "core/contracts/actors/IInteractive.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <utility>

namespace tarnwell::actors {

glm::vec3 IdleNeutralAIBehaviour::OnBehaviourUpdate(engine::NavMeshAgent& agent,
                                                    engine::Animator* /*animator*/) {
    const core::AgentSettings settings = GetAgentSettings(agent);
    const glm::vec3 target = StandFacingTarget(agent, settings);
    if (IsZero(target))
        return glm::vec3(0.0f);
    auto* interactive = agent.Owner().GetComponent<core::IInteractive>();
    if (interactive == nullptr)
        return glm::vec3(0.0f);
    // With a neutral radius of 6 and an interaction radius of 3, a target at 5 only draws speech,
    // while one at 2 draws speech and the request for the receptive state.
    const float distance = glm::distance(target, agent.GetTransform().Position());
    if (distance <= settings.NeutralInteractionRadius)
        interactive->SaySomething(core::BehaviouralState::IdleNeutral);
    if (distance <= settings.InteractionRadius)
        ChangeIfCapable(core::BehaviouralState::IdleReceptive, agent);
    return glm::vec3(0.0f);
}

glm::vec3 IdleReceptiveAIBehaviour::OnBehaviourUpdate(engine::NavMeshAgent& agent,
                                                      engine::Animator* /*animator*/) {
    const core::AgentSettings settings = GetAgentSettings(agent);
    // This halt is ordered once in the life of an instance, before the target is looked up, so it
    // happens even when there is none.
    if (firstCall_) {
        firstCall_ = false;
        SetStopped(agent, true);
    }
    const glm::vec3 target = StandFacingTarget(agent, settings);
    if (IsZero(target))
        return glm::vec3(0.0f);
    auto* interactive = agent.Owner().GetComponent<core::IInteractive>();
    if (interactive == nullptr)
        return glm::vec3(0.0f);
    // The offer is repeated on each update in range, so its receiver must cope with repeats;
    // InteractionControl ignores offers while it has a button.
    if (glm::distance(target, agent.GetTransform().Position()) <= settings.InteractionRadius) {
        interactive->OfferInteraction();
    } else {
        interactive->RecallOfferedInteraction();
        ChangeIfCapable(core::BehaviouralState::IdleNeutral, agent);
    }
    return glm::vec3(0.0f);
}

ObliviousAIBehaviour::ObliviousAIBehaviour(AIBehaviourServices services)
    : AIBehaviorBase(std::move(services)) {
    EnableGesture = true;
    GestureRandomiserChance = 1;
}

glm::vec3 ObliviousAIBehaviour::OnBehaviourUpdate(engine::NavMeshAgent& agent,
                                                  engine::Animator* /*animator*/) {
    SetStopped(agent, true);
    UnweildInventoryItem(agent.Owner());
    SetActiveTarget(agent.Owner(), false);
    ModifySpeed(agent, core::BehaviouralState::Idle, GetAgentSettings(agent));
    return glm::vec3(0.0f);
}

}  // namespace tarnwell::actors
