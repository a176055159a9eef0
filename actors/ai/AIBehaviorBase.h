#pragma once
// The common base of the AI behaviours: agent settings, pace and animation speed by state,
// turning, gesture-driven state changes and clip overrides, and the small steps the behaviours
// share (weapon away, target flag, stopping the agent, the attack range).

#include "actors/ai/AIBehaviourServices.h"
#include "core/contracts/actors/IAIBehavior.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/settings/AgentSettings.h"
#include "engine/di/Container.h"
#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace engine {
class GameObject;
}

namespace tarnwell::core {
class IPrefabConfiguration;
}

namespace tarnwell::actors {

class AIBehaviorBase : public core::IAIBehavior {
public:
    /// Made by the scene's container: its services and the AI's fixed seed.
    using Inject = engine::Deps<engine::Container>;
    explicit AIBehaviorBase(AIBehaviourServices services);
    explicit AIBehaviorBase(engine::Container& scope) : AIBehaviorBase(ServicesOf(scope)) {}

    /// The scene's detection, movement, configuration lookup, clip repository (if bound) and bus.
    [[nodiscard]] static AIBehaviourServices ServicesOf(engine::Container& scope);

    [[nodiscard]] bool IsOverriding() const override { return isOverriding_; }
    /// Once per instance: logs, sets the pace of the own state, swaps clips, maybe gestures
    /// for `state`, then keeps the flag and the callback.
    void Initialise(engine::NavMeshAgent& agent, core::BehaviouralState state,
                    core::BehaviouralChangeCallback callback, bool isOverriding) override;
    [[nodiscard]] bool IsVisible() const override { return isVisible_; }
    void SetIsVisible(bool visible) override { isVisible_ = visible; }
    /// A new waypoint; the previous destination stays when the mesh offers none.
    void SetDestination(engine::NavMeshAgent& agent) override;

    /// The agent configuration's AgentSettings, else RunSpeed 1, WalkSpeed 1, AlertRadius 7,
    /// DefaultAttackRange 5 and the rest 0.
    [[nodiscard]] core::AgentSettings GetAgentSettings(const engine::NavMeshAgent& agent) const;
    /// Starts the behaviour's own random choices (its gesture rolls) from `seed`.
    void Reseed(std::uint32_t seed) { random_.seed(seed); }
    /// Whether Initialise has run.
    [[nodiscard]] bool IsInitialised() const { return isInitialised_; }
    /// The wander destination; zero until one is picked.
    [[nodiscard]] const glm::vec3& Destination() const { return destination_; }

    int GestureRandomiserChance = 3;
    bool EnableGesture = false;

protected:
    /// Agent speed and the animator's "AnimationSpeed" and "Direction" for `state`.
    void ModifySpeed(engine::NavMeshAgent& agent, core::BehaviouralState state,
                     const core::AgentSettings& settings) const;
    /// Turns towards `targetPos` by at most TurnSpeed x delta / 10 radians.
    void RotateTowards(engine::NavMeshAgent& agent, const glm::vec3& targetPos,
                       const core::AgentSettings& settings) const;
    /// Asks for `state` only when the character has gesture clips configured under its name.
    void ChangeIfCapable(core::BehaviouralState state, const engine::NavMeshAgent& agent);
    void OverrideAnimationClips(engine::NavMeshAgent& agent) const;

    /// Asks for `state`, not overriding; nothing without a callback.
    void Request(core::BehaviouralState state);
    [[nodiscard]] bool HasCallback() const { return static_cast<bool>(onBehaviouralChange_); }
    /// The detection service's target for this tick (zero for none).
    [[nodiscard]] glm::vec3 Target(engine::NavMeshAgent& agent) const;
    [[nodiscard]] const core::IPrefabConfiguration* ConfigOf(const engine::NavMeshAgent& agent) const;
    /// The Range of the item in the first slot, else DefaultAttackRange.
    [[nodiscard]] float AttackRange(const engine::NavMeshAgent& agent,
                                    const core::AgentSettings& settings) const;
    /// The shared wander step: a new waypoint when there is none or the agent has arrived.
    void Wander(engine::NavMeshAgent& agent, const core::AgentSettings& settings);
    /// The shared standing step: motion written, weapon away, not a target, no destination, idle
    /// speed, turned towards the target. The target (zero for none).
    glm::vec3 StandFacingTarget(engine::NavMeshAgent& agent, const core::AgentSettings& settings);

    /// Puts the weapon away: no active slot.
    void UnweildInventoryItem(engine::GameObject& character);
    void SetActiveTarget(engine::GameObject& character, bool active);
    /// The character's inventory and damageable, found once and again only once gone: every
    /// tick reaches for them, and a search casts every component of the character.
    [[nodiscard]] core::IInventory* InventoryOf(engine::GameObject& character);
    [[nodiscard]] core::IDamageable* DamageableOf(engine::GameObject& character);
    /// Stops or releases the agent.
    static void SetStopped(engine::NavMeshAgent& agent, bool stopped);
    /// Lets the agent write its motion to the object.
    static void UpdatePosition(engine::NavMeshAgent& agent);
    static bool IsZero(const glm::vec3& v);

    AIBehaviourServices services_;
    glm::vec3 destination_{0.0f};

private:
    [[nodiscard]] bool ShouldGesture();
    /// `handle` kept for `character`: looked up when it is gone or was kept for another.
    template <class T>
    T* Kept(engine::Handle<T>& handle, engine::GameObject& character);

    const engine::GameObject* partsOf_ = nullptr;  // whose parts the handles below are
    engine::Handle<core::IInventory> inventory_;
    engine::Handle<core::IDamageable> damageable_;

    core::BehaviouralChangeCallback onBehaviouralChange_;
    bool isInitialised_ = false;
    bool isVisible_ = true;
    bool isOverriding_ = false;
    std::mt19937 random_;
};

}  // namespace tarnwell::actors
