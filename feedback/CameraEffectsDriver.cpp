/*
 * Turns game events into camera effects and runs them in the late tick. Handlers append to
 * effects_; LateTick tries each entry once, moves the unfinished ones to retryQueue_ and goes
 * through that queue when nextRetryTime_ has come. Initialize has to run before any event arrives,
 * and a loaded level's camera settings replace the default shake sizes used by later shakes.
 * Interaction events also switch the main camera's animator flag at once, without queueing.
 */
#include "feedback/CameraEffectsDriver.h"

#include "core/events/payloads/CollisionEventPayload.h"
#include "core/prefabs/Layers.h"
#include "core/settings/CameraSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/anim/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

#include <exception>

namespace tarnwell::feedback {
namespace {

using core::Config;
using core::EventListener;
using core::EventType;

// A missing configuration, a failed read and null settings all count as not melee, so a shot with
// unknown settings still shakes the camera.
bool IsMeleeWeapon(const core::IPrefabConfiguration* config) {
    if (config == nullptr)
        return false;
    auto weapon = config->ReadConfigurationValue<core::WeaponSettings>(Config::WeaponSettings);
    return weapon && weapon.Value() != nullptr && weapon.Value()->IsMelee;
}

}  // namespace

CameraEffectsDriver::CameraEffectsDriver(
    std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider, engine::World& world)
    : eventManager_(std::move(eventManager)),
      configurationProvider_(std::move(configurationProvider)),
      world_(world) {}

void CameraEffectsDriver::Initialize() {
    Listen(true);
}

void CameraEffectsDriver::Listen(bool start) {
    // One list serves both starting and stopping, so the two cannot drift apart. The listeners are
    // built anew on each pass, so StopListening has to recognise an equal listener, not the same
    // instance.
    const auto change = [&](EventType kind, const EventListener& listener) {
        if (start)
            eventManager_->StartListening(kind, listener);
        else
            eventManager_->StopListening(kind, listener);
    };
    change(EventType::InteractionStarted,
           EventListener::Of<&CameraEffectsDriver::OnInteractionStarted>(*this));
    change(EventType::InteractionEnded, EventListener::Of<&CameraEffectsDriver::OnInteractionEnded>(*this));
    change(EventType::InteractionConcluded,
           EventListener::Of<&CameraEffectsDriver::OnInteractionEnded>(*this));
    change(EventType::WeaponFired, EventListener::Of<&CameraEffectsDriver::OnWeaponFired>(*this));
    change(EventType::BigMeleeGesture, EventListener::Of<&CameraEffectsDriver::OnBigMeleeGesture>(*this));
    change(EventType::ObjectHit, EventListener::Of<&CameraEffectsDriver::OnObjectHit>(*this));
    change(EventType::LevelLoaded, EventListener::Of<&CameraEffectsDriver::OnLevelLoaded>(*this));
    for (EventType exit :
         {EventType::LevelQuitting, EventType::PlayerDeath, EventType::LevelFailed, EventType::LevelComplete})
        change(exit, EventListener::Of<&CameraEffectsDriver::OnExitLevel>(*this));
}

// Stops new events only: effects already queued are still tried by LateTick. LevelLoaded is
// dropped too, so nothing is heard again unless Initialize is called once more.
void CameraEffectsDriver::OnExitLevel(const core::EventPayloadPtr& /*payload*/) {
    Listen(false);
}

engine::CameraBrain* CameraEffectsDriver::MainBrain() const {
    engine::Camera* camera = engine::Camera::Main(world_);
    return camera != nullptr ? camera->Owner().GetComponent<engine::CameraBrain>() : nullptr;
}

void CameraEffectsDriver::Shake(float intensity, float duration) {
    // The brain is looked up now, when the shake is queued, whereas a look-at effect looks it up
    // at every try. With no main camera the brain is null and the shake ends at its first try
    // without effect.
    effects_.emplace_back(std::in_place_type<CameraShakeEffect>, intensity, duration, MainBrain(),
                          world_.FindModule<engine::TweenSystem>());
}

// Every early return leaves the four shake values as they were, at first the defaults from the
// class declaration.
void CameraEffectsDriver::OnLevelLoaded(const core::EventPayloadPtr& /*payload*/) {
    engine::Camera* camera = engine::Camera::Main(world_);
    if (camera == nullptr)
        return;
    const core::IPrefabConfiguration* config = configurationProvider_->GetConfigFor(&camera->Owner());
    if (config == nullptr)
        return;
    auto read = config->ReadConfigurationValue<core::CameraSettings>(Config::CameraSettings);
    if (!read || read.Value() == nullptr)
        return;
    const core::CameraSettings& settings = *read.Value();
    engine::Log::Info("Camera Effects Driver: Camera config found, using camera settings for effects.");
    smallIntensity_ = settings.ShakeEffectSmallIntensity;
    largeIntensity_ = settings.ShakeEffectLargeIntensity;
    shakeDuration_ = settings.ShakeEffectDuration;
    shakeMinDuration_ = settings.ShakeEffectRecoilDuration;
}

void CameraEffectsDriver::OnWeaponFired(const core::EventPayloadPtr& payload) {
    // The cast gives null for a missing payload or one of another type; the shot then counts as
    // not melee and shakes.
    const auto* fired = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    if (fired != nullptr && IsMeleeWeapon(fired->Config))
        return;
    Shake(smallIntensity_, shakeMinDuration_);
}

void CameraEffectsDriver::OnBigMeleeGesture(const core::EventPayloadPtr& /*payload*/) {
    Shake(largeIntensity_, shakeDuration_);
}

void CameraEffectsDriver::OnObjectHit(const core::EventPayloadPtr& payload) {
    const auto* hit = dynamic_cast<const core::CollisionEventPayload*>(payload.get());
    if (hit == nullptr || !hit->InitiatedBy || !hit->ObjectHit)
        return;
    if (hit->ObjectHit->Layer() == static_cast<int>(core::Layers::Player))
        Shake(largeIntensity_, shakeDuration_);
}

void CameraEffectsDriver::OnInteractionStarted(const core::EventPayloadPtr& payload) {
    engine::Log::Info("Interaction started");
    // The flag is raised before the aim is queued because the look-at effect can only finish once
    // the live camera is the one named kInteractionCamera. A payload of another type still raises
    // the flag but queues no aim.
    SetupCameraAnimation(kInteractingParameter, true);
    if (auto general = std::dynamic_pointer_cast<const core::GameObjectEventPayload>(payload)) {
        effects_.emplace_back(std::in_place_type<CameraLookAtEffect>, std::move(general), kInteractionCamera,
                              [this] { return MainBrain(); });
    }
}

void CameraEffectsDriver::OnInteractionEnded(const core::EventPayloadPtr& /*payload*/) {
    eventManager_->TriggerEvent(EventType::CloseDialog, nullptr);
    SetupCameraAnimation(kInteractingParameter, false);
}

void CameraEffectsDriver::SetupCameraAnimation(const std::string& name, std::optional<bool> value) {
    engine::Camera* camera = engine::Camera::Main(world_);
    auto* animator = camera != nullptr ? camera->Owner().GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr)
        return;
    // Tests whether a value was given, not what it is: false still reaches SetBool, and only an
    // absent value fires the trigger.
    if (value)
        animator->SetBool(name, *value);
    else
        animator->SetTrigger(name);
}

bool CameraEffectsDriver::Retry(QueuedEffect& effect) {
    try {
        // The sense is inverted: Trigger returns true when finished, Retry returns true when
        // another try is wanted.
        return !std::visit([](IEffect& e) { return e.Trigger(); }, effect);
    } catch (const std::exception&) {
        // One failing effect costs only itself; the queues go on.
        return false;
    }
}

void CameraEffectsDriver::LateTick() {
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        if (Retry(effects_[i]))
            retryQueue_.push_back(std::move(effects_[i]));
    }
    // The unfinished effects have been moved out by now, so clearing drops only finished entries
    // and moved-from shells. Without it they would be triggered again next frame.
    effects_.clear();
    const double now = world_.GetClock().Time();
    // An effect that has just failed above is already in retryQueue_, so when a retry is due it
    // gets a second try in the same tick.
    if (now < nextRetryTime_)
        return;
    stillWaiting_.clear();
    for (QueuedEffect& effect : retryQueue_) {
        if (Retry(effect))
            stillWaiting_.push_back(std::move(effect));
    }
    // Survivors keep their order, and the swap hands their buffer over without copying. The old
    // queue, full of finished and moved-from effects, is then emptied with its capacity kept.
    retryQueue_.swap(stillWaiting_);
    stillWaiting_.clear();
    // Counted from this tick, not from the time that was due: a retry due at 2.10 that runs at
    // 2.12 sets the next to 2.22, so a long frame causes no burst of catch-up tries.
    nextRetryTime_ = now + kRetryInterval;
}

}  // namespace tarnwell::feedback
