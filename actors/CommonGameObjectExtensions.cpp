/*
 * Chooses a random gesture for a behavioural state from the character's configuration and starts
 * it on the animator. The lookups go from configuration to gesture settings to the state's list,
 * and a miss at any of them returns before anything has changed. After that the clip swap, the
 * trigger and the event are separate steps, so a missing clip does not stop the other two.
 */
#include "actors/CommonGameObjectExtensions.h"

#include "core/assets/CommonGameObjectExtensions.h"
#include "core/events/payloads/UnitActorEventPayload.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/DefaultActorAnimationSettings.h"
#include "engine/anim/Animator.h"

#include <random>

namespace tarnwell::actors {

void CommonGameObjectExtensions::MakeRandomGesture(
    engine::GameObject& weilder, core::BehaviouralState state,
    const core::IAddressedAnimationClipRepository& animationRepo,
    const core::IPrefabConfigurationProvider& configurationProvider, core::IEventManager& eventManager,
    bool withGestureEvents, std::mt19937& random) {
    const core::IPrefabConfiguration* config = configurationProvider.GetConfigFor(&weilder);
    if (config == nullptr || !config->HasConfiguration(core::Config::AnimationGestureSettings))
        return;
    const auto* gestures = config->GetConfigurationRecord<core::AnimationGestureSettings>(
        core::Config::AnimationGestureSettings);
    if (gestures == nullptr)
        return;
    const auto entry = gestures->AnimationOverride.find(std::string(core::BehaviouralStateName(state)));
    // The empty list has to be ruled out here, because size() - 1 below would wrap around to a
    // huge index.
    if (entry == gestures->AnimationOverride.end() || entry->second.empty())
        return;
    // Both bounds are inclusive, so three entries draw 0, 1 or 2. The reference points into the
    // settings' own list, and the payload carries its address, so that list must outlive the
    // listeners' use of it.
    const core::AnimationSetting& setting =
        entry->second[std::uniform_int_distribution<size_t>(0, entry->second.size() - 1)(random)];

    if (auto clip = animationRepo.GetAnimationClip(setting.AnimationName)) {
        const auto& defaults = config->GetConfigurationValue<core::DefaultActorAnimationSettings>(
            core::Config::DefaultActorAnimationSettings);
        core::CommonGameObjectExtensions::ChangeAnimationClip(weilder, defaults.Gesture, std::move(clip));
    }
    // The trigger follows the clip swap, so the gesture state is entered with the new clip already
    // in place.
    if (auto* animator = weilder.GetComponent<engine::Animator>()) {
        animator->SetFloat("Direction", 1.0f);
        animator->SetTrigger("Gesture");
    }
    if (withGestureEvents) {
        auto payload = std::make_shared<core::UnitActorEventPayload>();
        payload->UnitActor = &weilder;
        payload->Config = config;
        payload->AnimationSetting = &setting;
        eventManager.TriggerEvent(core::EventType::UnitActorGestured, std::move(payload));
    }
}

}  // namespace tarnwell::actors
