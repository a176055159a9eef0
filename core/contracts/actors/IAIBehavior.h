#pragma once
// One state of a character's AI: at each AI tick it decides where the character walks, how fast
// and which way it faces, and asks for the next state through the callback it was given.

#include "core/contracts/actors/BehaviouralState.h"

#include <glm/vec3.hpp>

#include <functional>

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace tarnwell::core {

/// A behaviour asks for a change of state: (state, overriding).
using BehaviouralChangeCallback = std::function<void(BehaviouralState, bool)>;

class IAIBehavior {
public:
    virtual ~IAIBehavior() = default;

    /// An overriding behaviour is replaced only by another overriding one.
    [[nodiscard]] virtual bool IsOverriding() const = 0;
    /// One AI tick; the destination to walk to, the zero vector meaning none new. `animator`
    /// may be null.
    virtual glm::vec3 OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* animator) = 0;
    /// The state the class stands for.
    [[nodiscard]] virtual BehaviouralState GetBehaviouralStateType() const = 0;
    /// Once per instance: pace, clips, maybe a gesture for `state`; keeps the callback.
    virtual void Initialise(engine::NavMeshAgent& agent, BehaviouralState state,
                            BehaviouralChangeCallback callback, bool isOverriding) = 0;
    /// Whether the character is on screen; an unseen character gets no target.
    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual void SetIsVisible(bool visible) = 0;
    /// Picks a new wander destination.
    virtual void SetDestination(engine::NavMeshAgent& agent) = 0;
};

}  // namespace tarnwell::core
