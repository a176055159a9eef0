#pragma once
// What every AI behaviour is given: the scene's detection and movement services, the
// configuration lookup, the clip repository and the event bus.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/BehaviouralState.h"
#include "core/contracts/actors/IAIDetection.h"
#include "core/contracts/actors/IAIMovement.h"
#include "core/events/IEventManager.h"

#include <memory>

namespace tarnwell::actors {

struct AIBehaviourServices {
    std::shared_ptr<core::IAIDetection> detection;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider;
    /// May be null: no clip is swapped and no gesture is played.
    std::shared_ptr<core::IAddressedAnimationClipRepository> clipRepository;
    std::shared_ptr<core::IEventManager> eventManager;
    std::shared_ptr<core::IAIMovement> movement;
};

}  // namespace tarnwell::actors
