#pragma once
// The characters that stand still: the idle pair faces the player, speaks and offers a
// conversation; an oblivious one stands after the level is over and looks for nobody.

#include "actors/ai/AIBehaviorBase.h"

namespace tarnwell::actors {

class IdleNeutralAIBehaviour final : public AIBehaviorBase {
public:
    using AIBehaviorBase::AIBehaviorBase;
    glm::vec3 OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* animator) override;
    [[nodiscard]] core::BehaviouralState GetBehaviouralStateType() const override {
        return core::BehaviouralState::IdleNeutral;
    }
};

class IdleReceptiveAIBehaviour final : public AIBehaviorBase {
public:
    using AIBehaviorBase::AIBehaviorBase;
    glm::vec3 OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* animator) override;
    [[nodiscard]] core::BehaviouralState GetBehaviouralStateType() const override {
        return core::BehaviouralState::IdleReceptive;
    }

private:
    bool firstCall_ = true;
};

class ObliviousAIBehaviour final : public AIBehaviorBase {
public:
    explicit ObliviousAIBehaviour(AIBehaviourServices services);
    explicit ObliviousAIBehaviour(engine::Container& scope) : ObliviousAIBehaviour(ServicesOf(scope)) {}
    glm::vec3 OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* animator) override;
    [[nodiscard]] core::BehaviouralState GetBehaviouralStateType() const override {
        return core::BehaviouralState::Oblivious;
    }
};

}  // namespace tarnwell::actors
