#pragma once
// A character's AI as other subsystems steer it: forced into a state (bystanders, cut-scenes).
// Found as a component of the character.

#include "core/contracts/actors/BehaviouralState.h"

namespace tarnwell::core {

class IAISystem {
public:
    virtual ~IAISystem() = default;
    /// Forces the state at once, without the reaction gate, and announces it.
    virtual void SetBehaviour(BehaviouralState state) = 0;
    /// Attacking, Alert or Raging.
    [[nodiscard]] virtual bool IsThreat() const = 0;
};

}  // namespace tarnwell::core
