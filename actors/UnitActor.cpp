/*
 * Holds a character's health and shield and carries it from contact to death. The contact handlers
 * filter and measure a hit, pass the damage to TakeDamage and report it if the actor was taking
 * hits beforehand; TakeDamage drains the shield before the health and calls Kill when the health
 * runs out. Init has to run first, because it sets the maxima, the animator and the active state
 * that the other methods rely on.
 */
#include "actors/UnitActor.h"

#include "actors/BallisticObject.h"
#include "actors/CommonGameObjectExtensions.h"
#include "actors/HitRules.h"
#include "actors/NewGuid.h"
#include "core/contracts/actors/IMovable.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "core/contracts/inventory/IInventoryItem.h"
#include "core/contracts/inventory/IInventorySlot.h"
#include "core/contracts/inventory/ILootable.h"
#include "core/events/payloads/DamageEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarnwell::actors {
namespace {

constexpr const char* kPlayerTag = "Player";

const core::DamagableSettings* DamagableSettingsOf(const core::IPrefabConfiguration* config) {
    if (config == nullptr || !config->HasConfiguration(core::Config::DamagableSettings))
        return nullptr;
    return config->GetConfigurationRecord<core::DamagableSettings>(core::Config::DamagableSettings);
}

}  // namespace

UnitActor::UnitActor(std::shared_ptr<core::IEventManager> eventManager,
                     std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                     std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository)
    : HitIntake(std::move(eventManager), std::move(configProvider)),
      animationClipRepository_(std::move(animationClipRepository)) {}

// A maximum of zero or less falls back to the starting value: health 80 with maxHealth 0 gives a
// full bar of 80, with maxHealth 100 a bar at 80 of 100. Each call issues a new id and makes the
// actor a target again.
void UnitActor::Init(float health, float destroyOnDeath, float shield, float maxShield, float maxHealth) {
    shield_ = shield;
    health_ = health;
    destroyOnDeathDelay_ = destroyOnDeath;
    InitialHealth = maxHealth > 0.0f ? maxHealth : health;
    InitialShield = maxShield > 0.0f ? maxShield : shield;
    animator_ = Owner().GetComponent<engine::Animator>();
    id_ = NewGuid();
    SetIsActiveTarget(true);
}

void UnitActor::SetIsActiveTarget(bool active) {
    isActiveTarget_ = active;
    if (core::IHealthDisplay* bar = HealthBar())
        bar->SetActive(active);
}

core::IHealthDisplay* UnitActor::HealthBar() const {
    return Owner().GetComponent<core::IHealthDisplay>();
}

void UnitActor::UpdateHealthBar() const {
    if (core::IHealthDisplay* bar = HealthBar()) {
        bar->UpdateBar(health_, InitialHealth);
        bar->UpdateShield(shield_, InitialShield);
    }
}

void UnitActor::Update() {
    // The bar may turn up after Init, so this waits until one exists and fills it once; damage and
    // restores push their own updates.
    if (healthBarPrimed_ || HealthBar() == nullptr)
        return;
    healthBarPrimed_ = true;
    UpdateHealthBar();
}

// Sets the current values alone; the maxima and the health bar keep what they had.
void UnitActor::InitialiseHealth(float health, float shield) {
    health_ = health;
    shield_ = shield;
}

// ----- damage -----

void UnitActor::TakeExplosiveForce(float force, const glm::vec3& /*explosionOrigin*/, float /*radius*/) {
    // Origin and radius play no part, so the damage does not fall off with distance here.
    TakeDamage(force * kExplosiveDamageFactor);
}

bool UnitActor::TakeDamage(float amount) {
    if (!isActiveTarget_)
        return false;
    engine::Log::Info("Actor taking damage");
    // Kill leaves health at exactly zero, so a later hit stops here and cannot kill or generate
    // loot a second time.
    if (health_ == 0.0f)
        return false;

    // A negative remainder is what the shield could not absorb: shield 30 and damage 50 leave -20,
    // so health loses 20. Damage of exactly 30 leaves 0, which costs no health but still asks for
    // damage loot; damage of 10 leaves the shield at 20 and health untouched.
    const float remainder = shield_ - amount;
    shield_ = std::max(remainder, 0.0f);
    if (remainder <= 0.0f) {
        health_ -= std::abs(remainder);
        if (auto* loot = Owner().GetComponent<core::ILootable>())
            loot->DropDamageLoot();
    }
    if (animationClipRepository_ != nullptr) {
        CommonGameObjectExtensions::MakeRandomGesture(Owner(), core::BehaviouralState::TakingDamage,
                                                      *animationClipRepository_, Configs(), Events(), false,
                                                      gestureRandom_);
    }
    engine::Log::Info("Updating health bar and shield");
    UpdateHealthBar();
    engine::Log::Info("health bar and shield updated");

    if (health_ <= 0.0f) {
        health_ = 0.0f;
        engine::Log::Info("Killing unit actor");
        // Owner() is still used below, so the destruction that Kill schedules must not take effect
        // at once. Loot is generated here, not in Kill, so a direct call to Kill generates none
        // itself.
        Kill();
        auto* loot = Owner().GetComponent<core::ILootable>();
        if (loot == nullptr)
            return true;
        engine::Log::Info("Dropping loot");
        if (auto* capsule = Owner().GetComponent<engine::CapsuleCollider>())
            Owner().RemoveComponent(*capsule);
        loot->GenerateLoot(amount);
        return true;
    }

    // Reached by survivors: a lethal hit has returned above without a hit event. The player raises
    // both events, PlayerHit first.
    if (Owner().CompareTag(kPlayerTag))
        RaiseActorEvent(core::EventType::PlayerHit, amount);
    RaiseActorEvent(core::EventType::UnitActorHit, amount);
    return false;
}

void UnitActor::Kill() {
    health_ = 0.0f;
    engine::Log::Info("Kill actor");
    if (engine::Animator* animator = animator_.Get()) {
        animator->SetBool("IsDead", true);
        // Upper-body and gesture layers stop, so the death plays on the whole body.
        for (const int layer : {1, 2}) {
            if (layer < animator->LayerCount())
                animator->SetLayerWeight(layer, 0.0f);
        }
    }
    if (auto* movable = Owner().GetComponent<core::IMovable>())
        movable->SetCanMove(false);
    engine::Log::Info("Removed HUD on unit actor");
    PutDownWieldedItem();
    engine::Log::Info("Destroying unit actor");
    // With kNeverDestroy the body stays and neither TargetLost nor UnitActorDeath goes out;
    // PlayerDeath below does not depend on the delay.
    if (destroyOnDeathDelay_ != kNeverDestroy) {
        RaiseActorEvent(core::EventType::TargetLost);
        RaiseActorEvent(core::EventType::UnitActorDeath);
        GetWorld().Destroy(Owner(), destroyOnDeathDelay_);
        engine::Log::Info("Destroyed unit actor");
    }
    if (Owner().CompareTag(kPlayerTag))
        RaiseActorEvent(core::EventType::PlayerDeath);
}

void UnitActor::PutDownWieldedItem() {
    auto* inventory = Owner().GetComponent<core::IInventory>();
    if (inventory == nullptr)
        return;
    const auto slot = inventory->ActiveInventorySlot();
    const auto item = slot != nullptr ? slot->Item() : nullptr;
    if (item == nullptr)
        return;
    engine::GameObject* held = item->GameObject().Get();
    if (held == nullptr)
        return;
    if (auto* wielded = held->GetComponent<core::IInventoryGameObject>())
        wielded->DeActivate(&Owner(), item);
}

// Weights by height alone: of the zones found, the one whose y is nearest the contact's supplies
// the multiplier. For a contact at 1.6, a zone at 1.7 weighted 2 beats one at 0.1 weighted 0.5, so
// damage 10 becomes 20. Without settings or a zone found, the damage stays as it is.
float UnitActor::GetWeightedDamage(float damage, const glm::vec3& contactPoint,
                                   const core::IPrefabConfiguration* objectHitConfig) const {
    const core::DamagableSettings* settings = DamagableSettingsOf(objectHitConfig);
    if (settings == nullptr)
        return damage;
    const float* multiplier = nullptr;
    float nearest = 0.0f;
    for (const auto& [path, weight] : settings->DamageWeightings) {
        const engine::GameObject* zone = Owner().Find(path);
        if (zone == nullptr)
            continue;
        const float distance = std::abs(contactPoint.y - zone->GetTransform().Position().y);
        // "<=": of zones at the same distance the one stored later wins.
        if (multiplier == nullptr || distance <= nearest) {
            nearest = distance;
            multiplier = &weight;
        }
    }
    return multiplier == nullptr ? damage : *multiplier * damage;
}

// ----- restores -----

void UnitActor::RestoreHealth(float amount) {
    if (IsDead())
        return;
    // Caps at the maximum, but the event carries the amount asked for: 90 of 100 plus 25 gives 100
    // and reports 25.
    health_ = std::min(InitialHealth, health_ + amount);
    RaiseHealed(amount);
    if (core::IHealthDisplay* bar = HealthBar())
        bar->UpdateBar(health_, InitialHealth);
}

void UnitActor::RestoreShield(float amount) {
    if (IsDead())
        return;
    shield_ = std::min(InitialShield, shield_ + amount);
    RaiseHealed(amount);
    if (core::IHealthDisplay* bar = HealthBar())
        bar->UpdateShield(shield_, InitialShield);
}

// ----- aim point -----

engine::GameObject* UnitActor::DefaultTargetObject(const core::IPrefabConfiguration* config) const {
    const core::DamagableSettings* settings = DamagableSettingsOf(config);
    if (settings == nullptr || settings->DefaultTarget.empty())
        return nullptr;
    return Owner().Find(settings->DefaultTarget);
}

glm::vec3 UnitActor::GetTargetPosition() {
    // The fallback point lies above the position by the full height of the capsule's bounds: a
    // position at y 0 and a height of 1.8 give 1.8.
    glm::vec3 point = GetTransform().Position();
    if (const auto* capsule = Owner().GetComponent<engine::CapsuleCollider>())
        point.y += capsule->GetBounds().Size().y;
    const core::IPrefabConfiguration* config = OwnConfig();
    const core::DamagableSettings* settings = DamagableSettingsOf(config);
    if (settings == nullptr || settings->DefaultTarget.empty())
        return point;
    if (const engine::GameObject* target = Owner().Find(settings->DefaultTarget))
        return target->GetTransform().Position();
    engine::Log::Warning("UnitActor: failed to locate target position {0} on {1}", settings->DefaultTarget,
                         Owner().Name());
    return point;
}

engine::Transform* UnitActor::GetTargetTransform() {
    const core::IPrefabConfiguration* config = OwnConfig();
    const core::DamagableSettings* settings = DamagableSettingsOf(config);
    if (settings == nullptr || settings->DefaultTarget.empty())
        return &GetTransform();
    engine::GameObject* target = Owner().Find(settings->DefaultTarget);
    // Unlike in GetTargetPosition, a configured target that is missing has no fallback: the result
    // is null, so callers have to check.
    return target != nullptr ? &target->GetTransform() : nullptr;
}

// ----- foot contacts -----

void UnitActor::LeftFootstep() {
    Events().TriggerEvent(core::EventType::OnLeftFootDown, FootstepPayload());
}

const core::EventPayloadPtr& UnitActor::FootstepPayload() {
    const core::IPrefabConfiguration* config = OwnConfig();
    // Both feet share one payload, rebuilt when the configuration changes. A listener that keeps
    // it therefore holds the same object that later steps send.
    if (footstepPayload_ == nullptr || config != footstepConfig_) {
        footstepPayload_ = std::make_shared<core::GameObjectEventPayload>(
            &Owner(), config, engine::Handle<UnitActor>(this), nullptr, nullptr);
        footstepConfig_ = config;
    }
    return footstepPayload_;
}

// False tells the caller that the name is neither of the two footsteps; names have to match
// exactly.
bool UnitActor::OnAnimationEvent(std::string_view function) {
    if (function == "LeftFootstep")
        LeftFootstep();
    else if (function == "RightFootstep")
        RightFootstep();
    else
        return false;
    return true;
}

void UnitActor::RightFootstep() {
    Events().TriggerEvent(core::EventType::OnRightFootDown, FootstepPayload());
}

// ----- contacts -----

bool UnitActor::IgnoresContactFrom(engine::GameObject& other) const {
    // Screens out contacts while the actor is inactive or dead, contacts with its own side by tag,
    // and its own parts by their root's name. That last test compares names, so anything under
    // another root of the same name is ignored too.
    return !isActiveTarget_ || other.Tag() == Owner().Tag() || health_ <= 0.0f ||
           RootOf(other).Name() == Owner().Name();
}

void UnitActor::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr || IgnoresContactFrom(*other))
        return;
    if (HadEarlierImpact(*other))
        return;
    if (!IsProjectile(*other))
        return;
    const core::IPrefabConfiguration* projectileConfig = Configs().GetConfigFor(other);
    // Without a configuration there is no damage figure, so the projectile is removed and the
    // actor is unharmed.
    if (projectileConfig == nullptr) {
        GetWorld().Destroy(*other);
        return;
    }
    // The last contact supplies the point, normal and collider, which requires at least one
    // contact in the collision.
    const engine::ContactPoint& last = collision.contacts.back();
    const core::IPrefabConfiguration* ownConfig = OwnConfig();
    const float damage = GetWeightedDamage(
        projectileConfig->GetConfigurationValue<core::ProjectileSettings>(core::Config::ProjectileSettings)
            .Damage,
        last.point, ownConfig);
    engine::Log::Info("UnitActor: On Collision Damage");
    // Asked before the damage is applied, so that a blow that kills is judged by the state it met.
    const bool taken = TakesHits();
    TakeDamage(damage);
    if (taken)
        ReportHit({other, last.point, last.normal, projectileConfig, last.thisCollider, damage}, ownConfig);
}

void UnitActor::OnTriggerEnter(engine::Collider& other) {
    if (IgnoresContactFrom(other.Owner()))
        return;
    std::optional<TakenHit> hit = MeleeHit(other);
    if (!hit)
        return;
    // Written back so that the report carries the same damage that TakeDamage receives.
    hit->damage = GetWeightedDamage(hit->damage, hit->point, OwnConfig());
    engine::Log::Info("UnitActor: On Trigger Damage");
    const bool taken = TakesHits();
    TakeDamage(hit->damage);
    if (taken)
        ReportHit(*hit);
}

void UnitActor::OnParticleCollision(engine::GameObject& other) {
    if (HadEarlierImpact(other))
        return;
    // Particles are screened by layer, not by tag or name, and their damage gets no zone weighting
    // here. TakeDamage still turns them away from an inactive or dead actor.
    if (other.Layer() == Owner().Layer())
        return;
    const TakenHit hit = ParticleHit(other);
    const bool taken = TakesHits();
    TakeDamage(hit.damage);
    engine::Log::Info("UnitActor: On Particle Damage");
    if (taken)
        ReportHit(hit);
}

// ----- events -----

void UnitActor::RaiseActorEvent(core::EventType type, std::any context) {
    const core::IPrefabConfiguration* config = OwnConfig();
    // Reuses the payload when this actor holds the sole reference and the configuration is the
    // same, so a listener that kept the last one does not see its context change.
    if (actorPayload_ != nullptr && actorPayload_.use_count() == 1 && actorPayload_->Config == config) {
        actorPayload_->PayloadContext = std::move(context);
    } else {
        actorPayload_ = std::make_shared<core::GameObjectEventPayload>(&Owner(), config, std::move(context),
                                                                       this, nullptr);
    }
    Events().TriggerEvent(type, actorPayload_);
}

void UnitActor::RaiseHealed(float amount) {
    // A restore travels in a damage payload: Damage holds the amount asked for, and the actor is
    // both receiver and initiator.
    auto payload = std::make_shared<core::DamageEventPayload>();
    payload->DamagedGameObject = &Owner();
    payload->Damage = amount;
    payload->InitiatedBy = &Owner();
    Events().TriggerEvent(core::EventType::ObjectHealed, std::move(payload));
}

}  // namespace tarnwell::actors
