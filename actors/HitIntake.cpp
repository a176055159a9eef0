/*
 * Turns contacts into TakenHit records and sends them out as ObjectHit events. MeleeHit and
 * ParticleHit only build the record and raise nothing themselves; the derived component chooses
 * when to pass it to ReportHit. Each report goes through hitPayload_, so one payload object can
 * serve many hits.
 */
#include "actors/HitIntake.h"

#include "core/events/payloads/CollisionEventPayload.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <utility>

namespace tarnwell::actors {

HitIntake::HitIntake(std::shared_ptr<core::IEventManager> eventManager,
                     std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : eventManager_(std::move(eventManager)), configProvider_(std::move(configProvider)) {}

const core::IPrefabConfiguration* HitIntake::OwnConfig() const {
    return configProvider_->GetConfigFor(&Owner());
}

std::optional<TakenHit> HitIntake::MeleeHit(engine::Collider& weapon) const {
    const std::optional<MeleeStrike> strike = FindMeleeStrike(weapon, *configProvider_);
    if (!strike || !IsAtHitTime(*strike))
        return std::nullopt;
    const engine::Transform& own = GetTransform();
    return TakenHit{&weapon.Owner(), weapon.ClosestPointOnBounds(own.Position()),
                    own.Forward(),   strike->weaponConfig,
                    &weapon,         strike->weapon->DamageValue};
}

// Makes no test of the object's kind, so the caller has to know that it is a particle. A missing
// configuration still gives a hit, with a null hittingConfig and the default damage of 3.
TakenHit HitIntake::ParticleHit(engine::GameObject& particle) const {
    const core::IPrefabConfiguration* particleConfig = configProvider_->GetConfigFor(&particle);
    return {&particle,      particle.GetTransform().Position(),       GetTransform().Forward(),
            particleConfig, Owner().GetComponent<engine::Collider>(), ParticleDamage(particleConfig)};
}

void HitIntake::ReportHit(const TakenHit& hit) {
    ReportHit(hit, OwnConfig());
}

void HitIntake::ReportHit(const TakenHit& hit, const core::IPrefabConfiguration* ownConfig) {
    RaiseObjectHit(*eventManager_, *this, ownConfig, hit, hitPayload_);
}

}  // namespace tarnwell::actors
