/*
 * Translates level events into haptic impacts. Initialize makes the host object and then
 * subscribes the handlers through Listen. Each handler checks its payload and passes an impact
 * kind to Vibrate, which looks the haptics module up for that call and does nothing if the world
 * has none. Listen keeps subscribing and unsubscribing in one list, so the two cannot drift apart.
 */
#include "feedback/HapticEffectsDriver.h"

#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/Layers.h"
#include "core/settings/WeaponSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tarnwell::feedback {
namespace {

using core::EventListener;
using core::EventType;

// A general payload that names the component that raised it.
const core::GameObjectEventPayload* Raised(const core::EventPayloadPtr& payload) {
    // The cast gives null for a null payload as well as for another payload type, so callers need
    // only one check.
    const auto* general = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    return general != nullptr && general->InitiatedBy() ? general : nullptr;
}

// A missing configuration, missing weapon settings or an empty record all count as not melee, so
// such a shot still vibrates.
bool IsMeleeWeapon(const core::IPrefabConfiguration* config) {
    if (config == nullptr || !config->HasConfiguration(core::Config::WeaponSettings))
        return false;
    auto weapon = config->ReadConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings);
    return weapon && weapon.Value() != nullptr && weapon.Value()->IsMelee;
}

}  // namespace

HapticEffectsDriver::HapticEffectsDriver(std::shared_ptr<core::IEventManager> eventManager,
                                         engine::World& world)
    : eventManager_(std::move(eventManager)), world_(world) {}

void HapticEffectsDriver::Initialize() {
    if (auto* haptics = world_.FindModule<engine::HapticFeedback>())
        haptics->CreateEngine();
    hapticProxy_ = &world_.CreateGameObject("").AddComponent<HapticProxyBehaviour>();
    Listen(true);
}

// Stopping passes newly built listeners, not stored ones, so it relies on the event manager
// matching them by method and object. A new subscription belongs in this list, or it would outlast
// the level's exit.
void HapticEffectsDriver::Listen(bool start) {
    const auto change = [&](EventType kind, const EventListener& listener) {
        if (start)
            eventManager_->StartListening(kind, listener);
        else
            eventManager_->StopListening(kind, listener);
    };
    change(EventType::WeaponFired, EventListener::Of<&HapticEffectsDriver::OnWeaponFired>(*this));
    change(EventType::BigMeleeGesture, EventListener::Of<&HapticEffectsDriver::OnBigMeleeGesture>(*this));
    change(EventType::MeleeGesture, EventListener::Of<&HapticEffectsDriver::OnMeleeGesture>(*this));
    change(EventType::ObjectHit, EventListener::Of<&HapticEffectsDriver::OnObjectHit>(*this));
    change(EventType::ItemCollected, EventListener::Of<&HapticEffectsDriver::OnItemCollected>(*this));
    for (EventType exit :
         {EventType::LevelQuitting, EventType::PlayerDeath, EventType::LevelFailed, EventType::LevelComplete})
        change(exit, EventListener::Of<&HapticEffectsDriver::OnExitLevel>(*this));
}

// Melee weapons are left out here because their vibration comes from the two gesture events.
void HapticEffectsDriver::OnWeaponFired(const core::EventPayloadPtr& payload) {
    if (const auto* fired = Raised(payload); fired != nullptr && !IsMeleeWeapon(fired->Config))
        Vibrate(engine::HapticKind::MediumImpact);
}

void HapticEffectsDriver::OnBigMeleeGesture(const core::EventPayloadPtr& payload) {
    if (Raised(payload) != nullptr)
        Vibrate(engine::HapticKind::HeavyImpact);
}

void HapticEffectsDriver::OnMeleeGesture(const core::EventPayloadPtr& payload) {
    if (Raised(payload) != nullptr)
        Vibrate(engine::HapticKind::RigidImpact);
}

// This payload has its own type, so Raised cannot check it; the initiator and the struck object
// are tested here, the latter before its layer is read.
void HapticEffectsDriver::OnObjectHit(const core::EventPayloadPtr& payload) {
    const auto* hit = dynamic_cast<const core::CollisionEventPayload*>(payload.get());
    if (hit == nullptr || !hit->InitiatedBy || !hit->ObjectHit)
        return;
    if (hit->ObjectHit->Layer() == static_cast<int>(core::Layers::Player))
        Vibrate(engine::HapticKind::MediumImpact);
}

void HapticEffectsDriver::OnItemCollected(const core::EventPayloadPtr& payload) {
    if (Raised(payload) != nullptr)
        Vibrate(engine::HapticKind::SoftImpact);
}

void HapticEffectsDriver::OnExitLevel(const core::EventPayloadPtr& /*payload*/) {
    Listen(false);
}

// Every request carries the same options and differs only in its kind. The host is widened from
// HapticProxyBehaviour to a plain Component handle.
void HapticEffectsDriver::Vibrate(engine::HapticKind kind) {
    if (auto* haptics = world_.FindModule<engine::HapticFeedback>()) {
        haptics->Play({.kind = kind,
                       .fallBackToVibration = true,
                       .rumbleControllers = true,
                       .host = engine::Handle<engine::Component>(hapticProxy_.Get()),
                       .controllerId = -1});
    }
}

}  // namespace tarnwell::feedback
