#pragma once
// What every AI behaviour is given: the scene's detection and movement services, the
// configuration lookup, the clip repository and the event bus, and how a gesture is played.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/BehaviouralState.h"
#include "core/contracts/actors/IAIDetection.h"
#include "core/contracts/actors/IAIMovement.h"
#include "core/events/IEventManager.h"

#include <functional>
#include <memory>
#include <random>

namespace engine {
class GameObject;
}

namespace tarnwell::actors {

/// Plays a random gesture of the character for a state, raising the gesture events.
using GestureMaker = std::function<void(engine::GameObject& character, core::BehaviouralState state)>;

struct AIBehaviourServices {
    std::shared_ptr<core::IAIDetection> detection;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider;
    /// May be null: no clip is swapped.
    std::shared_ptr<core::IAddressedAnimationClipRepository> clipRepository;
    std::shared_ptr<core::IEventManager> eventManager;
    std::shared_ptr<core::IAIMovement> movement;
    /// May be empty: no gesture is played.
    GestureMaker makeRandomGesture;
    /// Seeds each new behaviour's own generator, so behaviours differ from one another yet a
    /// scripted run repeats. Null: every behaviour starts from the AI's fixed seed.
    std::shared_ptr<std::mt19937> seeds = nullptr;
};

}  // namespace tarnwell::actors
