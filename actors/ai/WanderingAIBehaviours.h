#pragma once
// The wanderers: they walk between random points of the navigation mesh. An unsuspecting or
// idle character that sees the player within its alert radius turns alert; a bystander only
// hurries and never changes state by itself.

#include "actors/ai/AIBehaviorBase.h"

namespace tarnwell::actors {

class PassiveAIBehaviour final : public AIBehaviorBase {
public:
    using AIBehaviorBase::AIBehaviorBase;
    glm::vec3 OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* animator) override;
    [[nodiscard]] core::BehaviouralState GetBehaviouralStateType() const override {
        return core::BehaviouralState::Unsuspecting;
    }
};

class IdleAIBehaviour final : public AIBehaviorBase {
public:
    using AIBehaviorBase::AIBehaviorBase;
    glm::vec3 OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* animator) override;
    [[nodiscard]] core::BehaviouralState GetBehaviouralStateType() const override {
        return core::BehaviouralState::Idle;
    }

private:
    bool firstCall_ = true;
};

class ByStandingAIBehaviour final : public AIBehaviorBase {
public:
    explicit ByStandingAIBehaviour(AIBehaviourServices services);
    explicit ByStandingAIBehaviour(engine::Container& scope) : ByStandingAIBehaviour(ServicesOf(scope)) {}
    glm::vec3 OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* animator) override;
    [[nodiscard]] core::BehaviouralState GetBehaviouralStateType() const override {
        return core::BehaviouralState::ByStanding;
    }
};

}  // namespace tarnwell::actors
