#pragma once
// Crates, barrels, walls and other scenery that can be shot or struck: health alone, no shield,
// no hit zones, no healing. Explosions throw the object's body but never damage it. At zero
// health it raises TargetLost and ObjectDestroyed, is destroyed at the end of the frame and
// hands the killing hit's damage to its loot.
//
// Inactive with health 0 until Init. Once its health is 0 it ignores every contact, so no hit is
// reported for damage that is not taken (later contacts in the frame it dies).

#include "actors/HitIntake.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::actors {

class DamageableObject final : public HitIntake, public core::IDamageable {
public:
    using Inject = engine::Deps<core::IEventManager, core::IPrefabConfigurationProvider>;
    DamageableObject(std::shared_ptr<core::IEventManager> eventManager,
                     std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    /// Full health `health`, a new Id, and an active target.
    void Init(float health);

    // ----- IDamageable -----
    /// With a force above 0 and a rigid body: the body becomes dynamic with gravity and takes an
    /// explosion impulse (upward modifier 1). Never damages.
    void TakeExplosiveForce(float force, const glm::vec3& explosionOrigin, float radius) override;
    /// True only for the hit that kills.
    bool TakeDamage(float amount) override;
    /// Does nothing: scenery does not heal.
    void RestoreHealth(float /*amount*/) override {}
    [[nodiscard]] bool IsDead() const override { return health_ <= 0.0f || isDead_; }
    void SetIsDead(bool dead) { isDead_ = dead; }
    [[nodiscard]] const engine::Guid& Id() const override { return id_; }
    /// The object's own position.
    [[nodiscard]] glm::vec3 GetTargetPosition() override;
    /// The object's own transform.
    [[nodiscard]] engine::Transform* GetTargetTransform() override;
    /// Does nothing: scenery has no shield.
    void RestoreShield(float /*amount*/) override {}
    [[nodiscard]] bool IsActiveTarget() const override { return isActiveTarget_; }
    void SetIsActiveTarget(bool active) override { isActiveTarget_ = active; }
    [[nodiscard]] float Shield() const override { return 0.0f; }
    [[nodiscard]] float Health() const override { return health_; }
    void SetHealth(float health) { health_ = health; }
    /// Sets health; the shield is ignored.
    void InitialiseHealth(float health, float /*shield*/) override { health_ = health; }

    [[nodiscard]] bool IsLethal() const { return health_ <= 0.0f; }
    /// Raises TargetLost, then ObjectDestroyed, and destroys the object at the end of the frame.
    void Kill();

    /// Maximum health.
    float InitialHealth = 0.0f;

    // ----- contacts -----
    /// Projectiles (and weapons thrown as projectiles): the hit is reported before the damage.
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Melee weapons.
    void OnTriggerEnter(engine::Collider& other) override;
    /// Particle weapons.
    void OnParticleCollision(engine::GameObject& other) override;

private:
    /// Whether TakeDamage would take a hit now.
    [[nodiscard]] bool TakesHits() const { return isActiveTarget_ && health_ != 0.0f; }
    void RaiseObjectEvent(core::EventType type);
    /// Reports the hit and takes its damage, unless the damage would not be taken.
    void HitAndDamage(const TakenHit& hit);

    float health_ = 0.0f;
    bool isDead_ = false;
    engine::Guid id_;
    bool isActiveTarget_ = false;
};

}  // namespace tarnwell::actors
