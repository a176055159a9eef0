/*
 * Holds one character's state and behaviour and decides which change requests get through.
 * Behaviours ask through the callback into OnBehaviouralChange, which applies the gate, while
 * SetBehaviour skips it; both end in Take, which stores the result and raises the event. Gated
 * requests need the agent that Start or SetBehaviour has looked up. Update separately follows
 * camera visibility and passes changes on to the current behaviour.
 */
#include "actors/ai/AISystem.h"

#include "actors/ai/CameraVisibility.h"
#include "core/config/IPrefabConfiguration.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/settings/AgentSettings.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <utility>

namespace tarnwell::actors {

AISystem::AISystem(std::shared_ptr<core::IAiBehaviorFactory> factory,
                   std::shared_ptr<core::IEventManager> eventManager,
                   std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : factory_(std::move(factory)),
      eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)) {}

float AISystem::Now() const {
    return static_cast<float>(GetWorld().GetClock().Time());
}

// The lambda holds a bare this, so a behaviour kept alive elsewhere must not call it after this
// component is destroyed.
core::BehaviouralChangeCallback AISystem::Callback() {
    return
        [this](core::BehaviouralState state, bool isOverriding) { OnBehaviouralChange(state, isOverriding); };
}

void AISystem::Start() {
    // Starting the timer here makes the first non-overriding request wait out the reaction time
    // too.
    lastStateChange_ = Now();
    for (engine::Renderer* renderer : Owner().GetComponentsInChildren<engine::Renderer>(true))
        renderers_.emplace_back(renderer);
    agentConfig_ = configProvider_ ? configProvider_->GetConfigFor(&Owner()) : nullptr;
    agent_ = Owner().GetComponent<engine::NavMeshAgent>();
    if (agentConfig_ != nullptr && agentConfig_->HasConfiguration(core::Config::AgentSettings)) {
        if (const auto* settings =
                agentConfig_->GetConfigurationRecord<core::AgentSettings>(core::Config::AgentSettings))
            reactionTime_ = settings->ReactionTime;
    }
    if (eventManager_) {
        eventManager_->StartListening(core::EventType::PlayerDeath,
                                      core::EventListener::Of<&AISystem::OnPlayerDeath>(*this));
        eventManager_->StartListening(core::EventType::LevelFailed,
                                      core::EventListener::Of<&AISystem::OnPlayerDeath>(*this));
        eventManager_->StartListening(core::EventType::LevelComplete,
                                      core::EventListener::Of<&AISystem::OnLevelComplete>(*this));
        listening_ = true;
    }
}

void AISystem::OnDestroy() {
    // False when Start never ran or had no event manager, so a null eventManager_ is not used
    // below.
    if (!listening_)
        return;
    eventManager_->StopListening(core::EventType::PlayerDeath,
                                 core::EventListener::Of<&AISystem::OnPlayerDeath>(*this));
    eventManager_->StopListening(core::EventType::LevelFailed,
                                 core::EventListener::Of<&AISystem::OnPlayerDeath>(*this));
    eventManager_->StopListening(core::EventType::LevelComplete,
                                 core::EventListener::Of<&AISystem::OnLevelComplete>(*this));
    listening_ = false;
}

void AISystem::OnBehaviouralChange(core::BehaviouralState state, bool isOverriding) {
    if (gameOver_)
        return;
    // The bound is inclusive: after a change at 10 s with a reaction time of 3 s, a request at 13
    // s is still refused and one at 13.1 s goes on.
    if (Now() - lastStateChange_ <= reactionTime_ && !isOverriding)
        return;
    lastStateChange_ = Now();
    engine::NavMeshAgent* agent = agent_.Get();
    if (agent == nullptr || !factory_)
        return;
    // Decided before the new behaviour exists, so that a refused one never sets pace or clips.
    if (currentBehaviour_ && currentBehaviour_->IsOverriding() && !isOverriding)
        return;
    Take(state, factory_->Create(*agent, state, Callback(), isOverriding));
}

void AISystem::SetBehaviour(core::BehaviouralState state) {
    // A spawner sets the behaviour in the frame it makes the character, before Start has run.
    if (agent_.Get() == nullptr)
        agent_ = Owner().GetComponent<engine::NavMeshAgent>();
    engine::NavMeshAgent* agent = agent_.Get();
    if (agent == nullptr || !factory_)
        return;
    lastStateChange_ = Now();
    // Made as non-overriding, so once the reaction time has passed an ordinary request can replace
    // it, unless the game is over.
    Take(state, factory_->Create(*agent, state, Callback(), false));
}

void AISystem::Take(core::BehaviouralState state, std::shared_ptr<core::IAIBehavior> behaviour) {
    // State and behaviour are stored before the event goes out, so a listener that reads
    // CurrentState sees the new one.
    currentState_ = state;
    currentBehaviour_ = std::move(behaviour);
    if (!eventManager_)
        return;
    eventManager_->TriggerEvent(
        core::EventType::AIBehaviouralStateChanged,
        std::make_shared<core::GameObjectEventPayload>(&Owner(), agentConfig_, state, this, nullptr));
}

std::shared_ptr<core::IAIBehavior> AISystem::GetCurrentBehaviour() {
    // Bypasses Take, so no event is raised and the reaction timer stays as it was. It also steps
    // in when the factory returned null for an earlier change.
    if (!currentBehaviour_) {
        if (engine::NavMeshAgent* agent = agent_.Get(); agent != nullptr && factory_)
            currentBehaviour_ =
                factory_->Create(*agent, core::BehaviouralState::Unsuspecting, Callback(), false);
    }
    return currentBehaviour_;
}

bool AISystem::IsThreat() const {
    using S = core::BehaviouralState;
    return currentState_ == S::Attacking || currentState_ == S::Alert || currentState_ == S::Raging;
}

void AISystem::OnPlayerDeath(const core::EventPayloadPtr& /*payload*/) {
    EndGame();
}

void AISystem::OnLevelComplete(const core::EventPayloadPtr& /*payload*/) {
    EndGame();
}

void AISystem::EndGame() {
    // The change must come before the flag, since OnBehaviouralChange returns at once when
    // gameOver_ is set. A second ending event, such as LevelFailed after PlayerDeath, therefore
    // makes no new behaviour.
    OnBehaviouralChange(core::BehaviouralState::Oblivious, true);
    gameOver_ = true;
}

void AISystem::Update() {
    // An empty result means visibility could not be judged and keeps the last value; the
    // comparison lets only real changes through.
    if (const auto visible = IsVisibleToAnyCamera(renderers_, GetWorld()); visible && *visible != visible_)
        SetVisible(*visible);
}

void AISystem::SetVisible(bool visible) {
    visible_ = visible;
    if (visible)
        engine::Log::Info("Visible");
    if (currentBehaviour_)
        currentBehaviour_->SetIsVisible(visible);
}

}  // namespace tarnwell::actors
