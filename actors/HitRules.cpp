/*
 * Decides whether a contact is a hit and raises the event for it. A melee contact goes through two
 * stages: FindMeleeStrike settles what does not change during a swing (name, settings, a root with
 * an animator), then IsAtHitTime compares the animation's present moment with the weapon's
 * striking moments. The MeleeStrike passed between them holds plain pointers and owns nothing, so
 * it is meant for use at once.
 */
#include "actors/HitRules.h"

#include "core/config/CleanName.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/prefabs/GamePrefabTypeName.h"
#include "core/settings/ProjectileSettings.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarnwell::actors {
namespace {

// The clean name ends with the kind's name in lower case (case counts).
bool CleanNameEndsWithKind(const engine::GameObject& object, core::GamePrefabType kind) {
    // Comes first because the name is read from the object below.
    if (!object.Alive())
        return false;
    const std::string_view clean = core::CleanNameView(object.Name());
    const std::string_view kindName = core::GamePrefabTypeName(kind);
    // Keeps the unsigned subtraction below from wrapping when the name is shorter than the kind.
    // For "bolt.projectile" the sizes are 15 and 10, so the tail starts at index 5 and reads
    // "projectile".
    if (clean.size() < kindName.size())
        return false;
    const std::string_view tail = clean.substr(clean.size() - kindName.size());
    return std::ranges::equal(tail, kindName, [](char c, char k) { return c == core::ToLowerInvariant(k); });
}

// The layer a melee weapon's strike is read on.
constexpr int kDefaultMeleeLayer = 1;

}  // namespace

engine::GameObject& RootOf(engine::GameObject& object) {
    engine::GameObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    return *root;
}

bool IsProjectile(const engine::GameObject& object) {
    return CleanNameEndsWithKind(object, core::GamePrefabType::Projectile);
}

std::optional<MeleeStrike> FindMeleeStrike(engine::Collider& collider,
                                           const core::IPrefabConfigurationProvider& configs) {
    engine::GameObject& weaponObject = collider.Owner();
    // The name test comes before the configuration lookup, so a contact with an ordinary object
    // costs no lookup and causes no warning about a missing configuration.
    if (!CleanNameEndsWithKind(weaponObject, core::GamePrefabType::Weapon))
        return std::nullopt;
    const core::IPrefabConfiguration* config = configs.GetConfigFor(&weaponObject);
    if (config == nullptr || !config->HasConfiguration(core::Config::WeaponSettings))
        return std::nullopt;
    const auto* weapon = config->GetConfigurationRecord<core::WeaponSettings>(core::Config::WeaponSettings);
    if (weapon == nullptr)
        return std::nullopt;
    // A weapon usually hangs deep in its wielder's hierarchy, while the animator is looked for on
    // the root alone; one on an object in between is not found.
    engine::GameObject& wielder = RootOf(weaponObject);
    if (wielder.GetComponent<engine::Animator>() == nullptr)
        return std::nullopt;
    return MeleeStrike{config, weapon, &wielder};
}

bool IsAtHitTime(const MeleeStrike& strike) {
    const auto* animator = strike.wielder->GetComponent<engine::Animator>();
    if (animator == nullptr)
        return false;
    int layer = kDefaultMeleeLayer;
    // The default layer stands only when the weapon has no layer entry. An entry that cannot be
    // read means no hit, not a fall back to layer 1.
    if (strike.weaponConfig->HasConfiguration(core::Config::AnimationLayerIndex)) {
        const auto read =
            strike.weaponConfig->ReadConfigurationValue<std::int32_t>(core::Config::AnimationLayerIndex);
        if (!read)
            return false;
        layer = *read.Value();
    }
    const float now = animator->GetCurrentAnimatorStateInfo(layer).normalizedTime;
    for (const float moment : strike.weapon->HitNormalisedTime) {
        // With a moment of 0.5 and a tolerance of 0.1, a time of 0.55 hits and 0.65 does not. The
        // comparison is strict, so a tolerance of 0 matches nothing, and an empty list of moments
        // never hits.
        if (std::abs(now - moment) < strike.weapon->HitNormalisedTimeTollerance)
            return true;
    }
    return false;
}

float ParticleDamage(const core::IPrefabConfiguration* particleConfig) {
    if (particleConfig == nullptr)
        return kDefaultParticleDamage;
    return particleConfig->GetConfigurationValue<core::ProjectileSettings>(core::Config::ProjectileSettings)
        .Damage;
}

void RaiseObjectHit(core::IEventManager& events, engine::Component& detector,
                    const core::IPrefabConfiguration* hitConfig, const TakenHit& hit,
                    std::shared_ptr<core::CollisionEventPayload>& payload) {
    // Built in full before the old payload is touched, so a reused payload takes every field from
    // this hit and keeps none from the last.
    core::CollisionEventPayload filled(&detector.Owner(), hit.hitting, hit.point, hit.normal,
                                       hit.hittingConfig, hitConfig, &detector, hit.collider, hit.damage);
    // Hits come many a second: the last payload serves again once no listener keeps it.
    if (payload != nullptr && payload.use_count() == 1)
        *payload = std::move(filled);
    else
        payload = std::make_shared<core::CollisionEventPayload>(std::move(filled));
    events.TriggerEvent(core::EventType::ObjectHit, payload);
}

}  // namespace tarnwell::actors
