#pragma once
// The one intake through which characters and scenery take hits. A melee weapon entering the
// object's trigger at a striking moment, or a particle object, becomes a TakenHit here; the
// damageable weighs it, takes its damage and reports it in the order its kind requires (scenery
// reports a hit before its damage, characters after it).

#include "actors/HitRules.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/events/IEventManager.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>

namespace tarnwell::actors {

class HitIntake : public engine::Component {
protected:
    HitIntake(std::shared_ptr<core::IEventManager> eventManager,
              std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    [[nodiscard]] core::IEventManager& Events() const { return *eventManager_; }
    [[nodiscard]] const core::IPrefabConfigurationProvider& Configs() const { return *configProvider_; }
    /// The object's own configuration; none after the lookup's warning.
    [[nodiscard]] const core::IPrefabConfiguration* OwnConfig() const;

    /// The hit of a weapon collider entering this object's trigger: a melee strike
    /// (FindMeleeStrike) at a striking moment (IsAtHitTime), at the point of the collider's bounds
    /// closest to this object, along its forward, with the weapon's DamageValue; none otherwise.
    [[nodiscard]] std::optional<TakenHit> MeleeHit(engine::Collider& weapon) const;
    /// The hit of a particle object: at the particle, along this object's forward, on its first
    /// collider, with ParticleDamage of the particle's configuration.
    [[nodiscard]] TakenHit ParticleHit(engine::GameObject& particle) const;
    /// Raises ObjectHit for a hit on this object.
    void ReportHit(const TakenHit& hit);
    /// As ReportHit, with the object's configuration already looked up.
    void ReportHit(const TakenHit& hit, const core::IPrefabConfiguration* ownConfig);

private:
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::CollisionEventPayload> hitPayload_;
};

}  // namespace tarnwell::actors
