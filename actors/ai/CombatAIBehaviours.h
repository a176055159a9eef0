#pragma once
// The combat pair: an alert character runs at the player until it is within attack range; an
// attacking one stands, faces the player and fires until the player is a quarter metre beyond
// that range.

#include "actors/ai/AIBehaviorBase.h"

namespace tarnwell::actors {

class AIBehaviorAggresive final : public AIBehaviorBase {
public:
    explicit AIBehaviorAggresive(AIBehaviourServices services);
    explicit AIBehaviorAggresive(engine::Container& scope) : AIBehaviorAggresive(ServicesOf(scope)) {}
    glm::vec3 OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* animator) override;
    [[nodiscard]] core::BehaviouralState GetBehaviouralStateType() const override {
        return core::BehaviouralState::Alert;
    }
};

class AIBehaviorAttacking final : public AIBehaviorBase {
public:
    /// How far past the attack range the target may step before the chase resumes.
    static constexpr float kRangeHysteresis = 0.25f;

    using AIBehaviorBase::AIBehaviorBase;
    glm::vec3 OnBehaviourUpdate(engine::NavMeshAgent& agent, engine::Animator* animator) override;
    [[nodiscard]] core::BehaviouralState GetBehaviouralStateType() const override {
        return core::BehaviouralState::Attacking;
    }
    /// Clears the aiming mark, then initialises as every behaviour does.
    void Initialise(engine::NavMeshAgent& agent, core::BehaviouralState state,
                    core::BehaviouralChangeCallback callback, bool isOverriding) override;

    /// Makes the first slot active when no active slot holds an item.
    void WeildInventoryItem(engine::GameObject& character);
    /// Half way from the current rotation to looking at `target`.
    static void FaceTarget(engine::NavMeshAgent& agent, const glm::vec3& target);

private:
    /// Enables the character's shooter, or without one fires the wielded weapon once.
    void Fire(engine::GameObject& character);

    bool isAiming_ = false;
};

}  // namespace tarnwell::actors
