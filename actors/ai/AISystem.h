#pragma once
// The state machine of one character's AI: the current state and behaviour, the gate that
// admits or refuses the changes behaviours ask for (reaction time, overriding, level end), and
// AIBehaviouralStateChanged for each accepted one. At player death or level end every character
// turns Oblivious for good; only SetBehaviour changes it after that.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IAIBehavior.h"
#include "core/contracts/actors/IAISystem.h"
#include "core/contracts/actors/IAiBehaviorFactory.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace tarnwell::actors {

class AISystem final : public engine::Component, public core::IAISystem {
public:
    /// Seconds a character waits after a change before it takes the next one it asks for.
    static constexpr float kDefaultReactionTime = 3.0f;

    using Inject =
        engine::Deps<core::IAiBehaviorFactory, core::IEventManager, core::IPrefabConfigurationProvider>;
    AISystem(std::shared_ptr<core::IAiBehaviorFactory> factory,
             std::shared_ptr<core::IEventManager> eventManager,
             std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    /// The gated change, the callback of every behaviour: ignored after the level's end, and
    /// within the reaction time unless overriding; a non-overriding request cannot replace an
    /// overriding behaviour (the reaction timer restarts all the same).
    void OnBehaviouralChange(core::BehaviouralState state, bool isOverriding);
    /// The forced change: no gate, also after the level's end; raises the event even for the
    /// current state.
    void SetBehaviour(core::BehaviouralState state) override;
    /// Created as an Unsuspecting wanderer on first use, leaving CurrentState as it is. Held
    /// shared so that a tick can finish on a behaviour that its own request replaced.
    std::shared_ptr<core::IAIBehavior> GetCurrentBehaviour();
    /// Attacking, Alert or Raging.
    [[nodiscard]] bool IsThreat() const override;

    [[nodiscard]] core::BehaviouralState CurrentState() const { return currentState_; }
    [[nodiscard]] float ReactionTime() const { return reactionTime_; }
    [[nodiscard]] bool IsGameOver() const { return gameOver_; }
    /// Whether a camera sees the character, as last checked.
    [[nodiscard]] bool IsVisible() const { return visible_; }

    void Start() override;
    /// Follows the character's visibility to the cameras.
    void Update() override;
    void OnDestroy() override;

    void OnPlayerDeath(const core::EventPayloadPtr& payload);
    void OnLevelComplete(const core::EventPayloadPtr& payload);

private:
    [[nodiscard]] float Now() const;
    [[nodiscard]] core::BehaviouralChangeCallback Callback();
    void Take(core::BehaviouralState state, std::unique_ptr<core::IAIBehavior> behaviour);
    void EndGame();
    void SetVisible(bool visible);

    std::shared_ptr<core::IAiBehaviorFactory> factory_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IAIBehavior> currentBehaviour_;
    float lastStateChange_ = 0.0f;
    const core::IPrefabConfiguration* agentConfig_ = nullptr;
    float reactionTime_ = kDefaultReactionTime;
    engine::Handle<engine::NavMeshAgent> agent_;
    bool gameOver_ = false;
    bool listening_ = false;
    bool visible_ = true;
    /// The body the cameras look for, collected at start: seeing it every frame must not walk
    /// the whole rig.
    std::vector<engine::Handle<engine::Renderer>> renderers_;
    core::BehaviouralState currentState_ = core::BehaviouralState::Alert;
};

}  // namespace tarnwell::actors
