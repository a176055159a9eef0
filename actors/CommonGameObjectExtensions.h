#pragma once
// Gestures of characters: a random clip that fits a behavioural state, played through the
// character's gesture placeholder state and optionally announced so that sound can follow.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/BehaviouralState.h"
#include "core/events/IEventManager.h"
#include "engine/scene/GameObject.h"

#include <random>

namespace tarnwell::actors {

struct CommonGameObjectExtensions {
    /// Plays one of the AnimationGestureSettings entries under the state's name, chosen at
    /// random, in place of the clip named by DefaultActorAnimationSettings.Gesture, and raises
    /// UnitActorGestured when asked. Does nothing when the wielder has no configuration, no
    /// gesture settings or no gesture for the state. A clip the repository lacks leaves the
    /// placeholder's clip playing.
    /// `random` draws the gesture: the caller's own generator, so runs repeat.
    static void MakeRandomGesture(engine::GameObject& weilder, core::BehaviouralState state,
                                  const core::IAddressedAnimationClipRepository& animationRepo,
                                  const core::IPrefabConfigurationProvider& configurationProvider,
                                  core::IEventManager& eventManager, bool withGestureEvents,
                                  std::mt19937& random);
};

}  // namespace tarnwell::actors
