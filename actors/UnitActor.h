#pragma once
// The damage side of every character of a level: health and shield, damage from projectiles,
// melee weapons, particles and explosions weighted by hit zone, death and removal, the hand-over
// of loot, restores, the aim point and the foot-contact signals.
//
// Created inactive as a target with health 0 and destroy delay -1; composition calls Init once.
// A hit that brings health to 0 or below kills the actor once: projectile and melee contacts are
// ignored from then on, and TakeDamage ignores every later hit. A dead actor ignores restores.
// Events go out synchronously, so their listeners run inside the hit.

#include "actors/HitIntake.h"
#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/ui/IHealthDisplay.h"
#include "core/events/IEventManager.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "engine/anim/Animator.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include "engine/anim/AnimationEventReceiver.h"

#include <any>
#include <memory>
#include <random>

namespace tarnwell::actors {

class UnitActor : public HitIntake, public core::IDamageable, public engine::AnimationEventReceiver {
public:
    /// The destroy delay that keeps a dead actor in the scene and raises only PlayerDeath.
    static constexpr float kNeverDestroy = -1.0f;
    /// Explosions deal their force times this, unweighted.
    static constexpr float kExplosiveDamageFactor = 5.0f;

    /// The clip repository is optional: without it the hurt gesture keeps the placeholder clip.
    using Inject = engine::Deps<core::IEventManager, core::IPrefabConfigurationProvider,
                                engine::Maybe<core::IAddressedAnimationClipRepository>>;
    UnitActor(std::shared_ptr<core::IEventManager> eventManager,
              std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
              std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository = nullptr);

    /// Called once by composition: current values, destroy delay, and maxima (a maximum of 0 or
    /// less takes the starting value). Makes a new Id and makes the actor an active target.
    void Init(float health, float destroyOnDeath, float shield, float maxShield, float maxHealth);

    // ----- IDamageable -----
    /// Takes force x 5 as damage; origin and radius play no part.
    void TakeExplosiveForce(float force, const glm::vec3& explosionOrigin, float radius) override;
    /// The shield takes the hit first; what it cannot hold lowers health. A hit that uses up the
    /// shield drops damage loot. True only for the hit that kills.
    bool TakeDamage(float amount) override;
    /// Up to InitialHealth; raises ObjectHealed. Ignored once dead.
    void RestoreHealth(float amount) override;
    [[nodiscard]] bool IsDead() const override { return health_ <= 0.0f; }
    [[nodiscard]] const engine::Guid& Id() const override { return id_; }
    /// The configured DefaultTarget's position; without one, the top of the capsule collider
    /// measured from the actor's position (the position itself without a capsule). A configured
    /// target that does not exist is warned about and the capsule's top is used.
    [[nodiscard]] glm::vec3 GetTargetPosition() override;
    /// The DefaultTarget object's transform (null when it does not exist), else the actor's own.
    [[nodiscard]] engine::Transform* GetTargetTransform() override;
    /// Up to InitialShield; raises ObjectHealed. Ignored once dead.
    void RestoreShield(float amount) override;
    [[nodiscard]] bool IsActiveTarget() const override { return isActiveTarget_; }
    void SetIsActiveTarget(bool active) override;
    [[nodiscard]] float Shield() const override { return shield_; }
    [[nodiscard]] float Health() const override { return health_; }
    void InitialiseHealth(float health, float shield) override;

    /// Death: the animator shows it, TargetLost and UnitActorDeath go out and the object is
    /// destroyed after the delay (unless it is -1), and the player raises PlayerDeath last.
    void Kill();

    /// `damage` times the multiplier of the hit zone nearest in height to `contactPoint` among the
    /// DamageWeightings of `objectHitConfig` whose objects exist below the actor; ties go to the
    /// zone stored later. Unchanged without zones.
    [[nodiscard]] float GetWeightedDamage(float damage, const glm::vec3& contactPoint,
                                          const core::IPrefabConfiguration* objectHitConfig) const;

    /// Called by the walk and run animations at each foot contact.
    void LeftFootstep();
    void RightFootstep();
    /// The clips' foot contacts reach the two methods above by name.
    bool OnAnimationEvent(std::string_view function) override;

    [[nodiscard]] float DestroyOnDeathDelay() const { return destroyOnDeathDelay_; }

    /// Maximum health and shield.
    float InitialHealth = 0.0f;
    float InitialShield = 0.0f;

    // ----- contacts -----
    /// Projectiles.
    /// Primes the health bar on the first frame the actor has one.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Melee weapons.
    void OnTriggerEnter(engine::Collider& other) override;
    /// Particle weapons.
    void OnParticleCollision(engine::GameObject& other) override;

private:
    /// Whether TakeDamage would take a hit now.
    [[nodiscard]] bool TakesHits() const { return isActiveTarget_ && health_ != 0.0f; }
    /// The contact tests shared by projectiles and melee weapons.
    [[nodiscard]] bool IgnoresContactFrom(engine::GameObject& other) const;
    void RaiseActorEvent(core::EventType type, std::any context = {});
    void RaiseHealed(float amount);
    [[nodiscard]] core::IHealthDisplay* HealthBar() const;
    void UpdateHealthBar() const;
    /// Lowers the item of the active slot, when it is held by an object that can be lowered.
    void PutDownWieldedItem();
    [[nodiscard]] engine::GameObject* DefaultTargetObject(const core::IPrefabConfiguration* config) const;
    /// The payload of a foot contact: the actor's object and configuration, the actor as context.
    const core::EventPayloadPtr& FootstepPayload();

    float health_ = 0.0f;
    float destroyOnDeathDelay_ = kNeverDestroy;
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository_;
    engine::Handle<engine::Animator> animator_;
    float shield_ = 0.0f;
    bool isActiveTarget_ = false;
    bool healthBarPrimed_ = false;
    engine::Guid id_;
    /// Draws the hurt gesture, from one fixed seed: a scripted headless fight repeats.
    std::mt19937 gestureRandom_{0x6e57u};
    // Foot contacts come several times a second from every walking actor and their payload holds
    // only what stays fixed, so one payload serves them all; it is made again only when the
    // configuration changes, so a listener that keeps one never sees it change.
    core::EventPayloadPtr footstepPayload_;
    const core::IPrefabConfiguration* footstepConfig_ = nullptr;
    // Hits come with every shot taken: the last payload is refilled when no listener kept it.
    std::shared_ptr<core::GameObjectEventPayload> actorPayload_;
};

}  // namespace tarnwell::actors
