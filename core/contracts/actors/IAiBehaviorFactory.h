#pragma once
// Makes a fresh, initialised behaviour for a state of a character's AI.

#include "core/contracts/actors/IAIBehavior.h"

#include <memory>

namespace tarnwell::core {

class IAiBehaviorFactory {
public:
    virtual ~IAiBehaviorFactory() = default;
    /// Never null: a state without a class of its own gets an uninitialised wanderer, which
    /// never asks for a change. Shared: the scene's container makes behaviours.
    virtual std::shared_ptr<IAIBehavior> Create(engine::NavMeshAgent& agent, BehaviouralState state,
                                                BehaviouralChangeCallback callback, bool isOverriding) = 0;
};

}  // namespace tarnwell::core
