#pragma once
// The scene's gestures for callers outside the actors. The draw comes from the shared random
// generator, so a caller that seeds it decides the gesture as well.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IGestures.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"

#include <memory>

namespace tarnwell::actors {

class Gestures final : public core::IGestures {
public:
    using Inject = engine::Deps<core::IAddressedAnimationClipRepository, core::IPrefabConfigurationProvider,
                                core::IEventManager>;

    Gestures(std::shared_ptr<core::IAddressedAnimationClipRepository> clips,
             std::shared_ptr<core::IPrefabConfigurationProvider> configurations,
             std::shared_ptr<core::IEventManager> eventManager);

    void MakeRandomGesture(engine::GameObject& weilder, core::BehaviouralState state,
                           bool withGestureEvents) override;

private:
    std::shared_ptr<core::IAddressedAnimationClipRepository> clips_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurations_;
    std::shared_ptr<core::IEventManager> eventManager_;
};

}  // namespace tarnwell::actors
