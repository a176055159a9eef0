#include "actors/ai/AiBehaviorFactory.h"

#include "actors/CommonGameObjectExtensions.h"
#include "actors/ai/CombatAIBehaviours.h"
#include "actors/ai/StandingAIBehaviours.h"
#include "actors/ai/WanderingAIBehaviours.h"

#include <utility>

namespace tarnwell::actors {

AiBehaviorFactory::AiBehaviorFactory(std::shared_ptr<core::IAIDetection> detection,
                                     std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                                     std::shared_ptr<core::IAddressedAnimationClipRepository> clipRepository,
                                     std::shared_ptr<core::IEventManager> eventManager,
                                     std::shared_ptr<core::IAIMovement> movement)
    : AiBehaviorFactory(AIBehaviourServices{std::move(detection),
                                            std::move(configProvider),
                                            std::move(clipRepository),
                                            std::move(eventManager),
                                            std::move(movement),
                                            {}}) {}

AiBehaviorFactory::AiBehaviorFactory(AIBehaviourServices services) : services_(std::move(services)) {}

std::unique_ptr<core::IAIBehavior> AiBehaviorFactory::Create(engine::NavMeshAgent& agent,
                                                             core::BehaviouralState state,
                                                             core::BehaviouralChangeCallback callback,
                                                             bool isOverriding) {
    if (auto made = Make(state)) {
        made->Initialise(agent, state, std::move(callback), isOverriding);
        return made;
    }
    return std::make_unique<PassiveAIBehaviour>(services_);
}

std::unique_ptr<core::IAIBehavior> AiBehaviorFactory::Make(core::BehaviouralState state) const {
    using S = core::BehaviouralState;
    switch (state) {
        case S::Unsuspecting:
            return std::make_unique<PassiveAIBehaviour>(services_);
        case S::Alert:
            return std::make_unique<AIBehaviorAggresive>(services_);
        case S::Attacking:
            return std::make_unique<AIBehaviorAttacking>(services_);
        case S::Oblivious:
            return std::make_unique<ObliviousAIBehaviour>(services_);
        case S::IdleNeutral:
            return std::make_unique<IdleNeutralAIBehaviour>(services_);
        case S::IdleReceptive:
            return std::make_unique<IdleReceptiveAIBehaviour>(services_);
        case S::Idle:
            return std::make_unique<IdleAIBehaviour>(services_);
        case S::ByStanding:
            return std::make_unique<ByStandingAIBehaviour>(services_);
        default:
            return nullptr;
    }
}

}  // namespace tarnwell::actors
