/*
 * Turns contacts with projectiles, melee weapons and particles into health loss, hit reports and
 * finally destruction. Each contact callback filters the other party and works out a hit;
 * collisions and triggers pass it to HitAndDamage, which reports before it damages, while
 * particles damage first and report afterwards. TakeDamage lowers the health and calls Kill once
 * it runs out. Active state and health together decide, through TakesHits, whether a hit counts.
 */
#include "actors/DamageableObject.h"

#include "actors/BallisticObject.h"
#include "actors/HitRules.h"
#include "actors/NewGuid.h"
#include "core/contracts/inventory/ILootable.h"
#include "core/contracts/ui/IHealthDisplay.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <optional>
#include <utility>

namespace tarnwell::actors {
namespace {

// Lifts what an explosion throws, so crates tumble up and away rather than slide.
constexpr float kExplosionUpwardsModifier = 1.0f;

}  // namespace

DamageableObject::DamageableObject(std::shared_ptr<core::IEventManager> eventManager,
                                   std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : HitIntake(std::move(eventManager), std::move(configProvider)) {}

void DamageableObject::Init(float health) {
    InitialHealth = health;
    health_ = health;
    // Every call draws a fresh id, so an id read before Init no longer identifies this object.
    id_ = NewGuid();
    isActiveTarget_ = true;
}

void DamageableObject::TakeExplosiveForce(float force, const glm::vec3& explosionOrigin, float radius) {
    auto* body = Owner().GetComponent<engine::Rigidbody>();
    if (force <= 0.0f || body == nullptr)
        return;
    // A kinematic body does not respond to forces, so it must be made dynamic before the impulse
    // is added.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->AddExplosionForce(force, explosionOrigin, radius, kExplosionUpwardsModifier,
                            engine::ForceMode::Impulse);
}

bool DamageableObject::TakeDamage(float amount) {
    // False covers a refused hit as well as one that was survived, so callers cannot tell the two
    // apart by the result.
    if (!TakesHits())
        return false;
    health_ -= amount;
    if (auto* bar = Owner().GetComponent<core::IHealthDisplay>())
        bar->UpdateBar(health_, InitialHealth);
    if (health_ > 0.0f)
        return false;
    // TakesHits compares with exactly zero, so the overshoot has to go: 30 health less 50 damage
    // is -20, which would still count as able to take hits.
    health_ = 0.0f;
    Kill();
    // The loot gets the full amount of the hit, not the health it removed: 50 damage against 30
    // health passes 50.
    if (auto* loot = Owner().GetComponent<core::ILootable>())
        loot->GenerateLoot(amount);
    return true;
}

// Can also be called directly, which is why it zeroes the health itself. Loot comes from
// TakeDamage, so a direct call generates none.
void DamageableObject::Kill() {
    health_ = 0.0f;
    RaiseObjectEvent(core::EventType::TargetLost);
    RaiseObjectEvent(core::EventType::ObjectDestroyed);
    // At the end of the frame, so that the loot generated right after still finds the object.
    GetWorld().Destroy(Owner());
}

glm::vec3 DamageableObject::GetTargetPosition() {
    return GetTransform().Position();
}

engine::Transform* DamageableObject::GetTargetTransform() {
    return &GetTransform();
}

// ----- contacts -----

void DamageableObject::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr || !isActiveTarget_ || !IsProjectile(*other) || !TakesHits())
        return;
    const core::IPrefabConfiguration* hittingConfig = Configs().GetConfigFor(other);
    if (hittingConfig == nullptr)
        return;
    const engine::ContactPoint& last = collision.contacts.back();
    if (hittingConfig->HasConfiguration(core::Config::ProjectileSettings)) {
        // This test also marks the projectile as spent, so it comes after the checks above; run
        // earlier, it would use up the projectile on a contact that is then refused.
        if (HadEarlierImpact(*other))
            return;
        const float damage =
            hittingConfig->GetConfigurationValue<core::ProjectileSettings>(core::Config::ProjectileSettings)
                .Damage;
        HitAndDamage({other, last.point, last.normal, hittingConfig, last.thisCollider, damage});
        GetWorld().Destroy(*other);
    }
    // Not an alternative to the branch above: an object configured as both projectile and weapon
    // deals two hits. If the first one kills, HitAndDamage turns the second away.
    if (hittingConfig->HasConfiguration(core::Config::WeaponSettings)) {
        const float damage =
            hittingConfig->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings)
                .DamageValue;
        HitAndDamage({other, last.point, last.normal, hittingConfig, last.thisCollider, damage});
    }
}

void DamageableObject::OnTriggerEnter(engine::Collider& other) {
    if (!isActiveTarget_ || RootOf(other.Owner()).Name() == Owner().Name())
        return;
    if (const std::optional<TakenHit> hit = MeleeHit(other))
        HitAndDamage(*hit);
}

void DamageableObject::OnParticleCollision(engine::GameObject& other) {
    if (!isActiveTarget_ || Owner().Name().find("Player") != std::string::npos)
        return;
    if (HadEarlierImpact(other))
        return;
    const TakenHit hit = ParticleHit(other);
    // Remembered before the damage, because a killing hit sets the health to zero; asking
    // afterwards would leave that hit unreported.
    const bool taken = TakesHits();
    TakeDamage(hit.damage);
    if (taken)
        ReportHit(hit);
}

// ----- events -----

void DamageableObject::RaiseObjectEvent(core::EventType type) {
    Events().TriggerEvent(type, std::make_shared<core::GameObjectEventPayload>(&Owner(), OwnConfig(),
                                                                               std::any{}, this, nullptr));
}

void DamageableObject::HitAndDamage(const TakenHit& hit) {
    // TakeDamage makes the same test, but only after the report would already have gone out.
    if (!TakesHits())
        return;
    // Reporting first means listeners hear of a killing hit before the TargetLost and
    // ObjectDestroyed that it causes.
    ReportHit(hit);
    TakeDamage(hit.damage);
}

}  // namespace tarnwell::actors
