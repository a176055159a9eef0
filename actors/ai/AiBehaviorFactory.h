#pragma once
// Makes a fresh behaviour for a state, with the scene's services, and initialises it. A state
// without a class of its own gets a fresh, uninitialised wanderer: it has no callback, so the
// character never leaves that state by itself, and no character shares its destination.

#include "actors/ai/AIBehaviourServices.h"
#include "core/contracts/actors/IAiBehaviorFactory.h"
#include "engine/di/Inject.h"

namespace tarnwell::actors {

class AiBehaviorFactory final : public core::IAiBehaviorFactory {
public:
    using Inject =
        engine::Deps<core::IAIDetection, core::IPrefabConfigurationProvider,
                     core::IAddressedAnimationClipRepository, core::IEventManager, core::IAIMovement>;
    /// Gestures are played with gesture events when the clip repository is given.
    AiBehaviorFactory(std::shared_ptr<core::IAIDetection> detection,
                      std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                      std::shared_ptr<core::IAddressedAnimationClipRepository> clipRepository,
                      std::shared_ptr<core::IEventManager> eventManager,
                      std::shared_ptr<core::IAIMovement> movement);
    explicit AiBehaviorFactory(AIBehaviourServices services);

    std::unique_ptr<core::IAIBehavior> Create(engine::NavMeshAgent& agent, core::BehaviouralState state,
                                              core::BehaviouralChangeCallback callback,
                                              bool isOverriding) override;

    /// How behaviours play gestures; none until set.
    void SetGestureMaker(GestureMaker maker) { services_.makeRandomGesture = std::move(maker); }

private:
    /// Null for a state without a class.
    [[nodiscard]] std::unique_ptr<core::IAIBehavior> Make(core::BehaviouralState state) const;

    AIBehaviourServices services_;
};

}  // namespace tarnwell::actors
