/*
 * Plays a random gesture on an object by handing the clip, configuration and event services held
 * here, plus a newly seeded generator, to CommonGameObjectExtensions.
 */
#include "actors/Gestures.h"

#include "actors/CommonGameObjectExtensions.h"
#include "engine/scene/SharedRandom.h"

#include <limits>
#include <random>
#include <utility>

namespace tarnwell::actors {

Gestures::Gestures(std::shared_ptr<core::IAddressedAnimationClipRepository> clips,
                   std::shared_ptr<core::IPrefabConfigurationProvider> configurations,
                   std::shared_ptr<core::IEventManager> eventManager)
    : clips_(std::move(clips)),
      configurations_(std::move(configurations)),
      eventManager_(std::move(eventManager)) {}

void Gestures::MakeRandomGesture(engine::GameObject& weilder, core::BehaviouralState state,
                                 bool withGestureEvents) {
    // Seeding takes a single RandomRange call from the shared sequence, however many numbers the
    // gesture then draws from the local generator.
    std::mt19937 random(static_cast<std::uint32_t>(engine::RandomRange(0, std::numeric_limits<int>::max())));
    CommonGameObjectExtensions::MakeRandomGesture(weilder, state, *clips_, *configurations_, *eventManager_,
                                                  withGestureEvents, random);
}

}  // namespace tarnwell::actors
