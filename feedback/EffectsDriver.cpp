/*
 * Turns the payloads of game events into pooled particle objects. A handler casts the payload to
 * the type it needs and, where the effect depends on settings, reads them from the configuration
 * the event carries. Two paths then lead to the pool: Queue stores a record in effects_, which
 * LateTick hands to Create, while CreateParticle spawns in the middle of the event. Both paths end
 * in Replay, which restarts the particle systems, and in a delayed Destroy that gives the object
 * back. No handler runs until Initialize has subscribed them.
 */
#include "feedback/EffectsDriver.h"

#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/actors/IHitReaction.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/settings/CollectableSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <exception>
#include <stdexcept>

namespace tarnwell::feedback {
namespace {

using core::Config;
using core::EventListener;
using core::EventType;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Gives null both for an empty payload and for one of another type, so a single null check in the
// handler covers the two cases.
template <class P>
const P* As(const core::EventPayloadPtr& payload) {
    return dynamic_cast<const P*>(payload.get());
}

// The record under `key` when the configuration holds one of that type, else null.
template <class T>
const T* Settings(const core::IPrefabConfiguration* config, Config key) {
    if (config == nullptr)
        return nullptr;
    // The read can fail, so the result is tested before its value is taken; callers see a missing
    // record and a missing configuration alike as null.
    auto read = config->ReadConfigurationValue<T>(key);
    return read ? read.Value() : nullptr;
}

// The rotation that turns the world's forward axis onto `normal`; none for a normal of no length.
glm::quat Facing(const glm::vec3& normal) {
    // The test is written as a negation so that a NaN length also ends in the identity rotation.
    // The two-vector quaternion needs unit vectors, hence the division: a normal of (0, 2, 0)
    // becomes (0, 1, 0), and the result turns +Z onto +Y.
    const float length = glm::length(normal);
    if (!(length > 1e-6f))
        return {1.0f, 0.0f, 0.0f, 0.0f};
    return glm::quat(kForward, normal / length);
}

// Visits the object before its children. An inactive object ends the walk for its whole branch, so
// nothing below it is visited.
void ForEachActive(engine::GameObject& object, const auto& visit) {
    if (!object.ActiveInHierarchy())
        return;
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachActive(object.Child(i), visit);
}

}  // namespace

EffectsDriver::EffectsDriver(std::shared_ptr<core::IEventManager> eventManager,
                             std::shared_ptr<core::IPooledGamePrefabRepository> gameObjectRepository,
                             std::shared_ptr<core::IFloatTextFactory> floatTextFactory)
    : eventManager_(std::move(eventManager)),
      gameObjectRepository_(std::move(gameObjectRepository)),
      floatTextFactory_(std::move(floatTextFactory)) {}

void EffectsDriver::Initialize() {
    Listen(true);
}

// One table serves both directions, so a listener added here is also removed here. A new event
// belongs in this table and not in Initialize, or OnExitLevel would leave it subscribed.
void EffectsDriver::Listen(bool start) {
    const auto change = [&](EventType kind, const EventListener& listener) {
        if (start)
            eventManager_->StartListening(kind, listener);
        else
            eventManager_->StopListening(kind, listener);
    };
    change(EventType::WeaponFired, EventListener::Of<&EffectsDriver::OnWeaponFired>(*this));
    change(EventType::BigMeleeGesture, EventListener::Of<&EffectsDriver::OnBigMeleeGesture>(*this));
    change(EventType::MeleeGesture, EventListener::Of<&EffectsDriver::OnMeleeGesture>(*this));
    change(EventType::ObjectHit, EventListener::Of<&EffectsDriver::OnObjectHit>(*this));
    change(EventType::ObjectDestroyed, EventListener::Of<&EffectsDriver::OnObjectDestroyed>(*this));
    // A unit's death and an object's destruction share one handler, just as the two feet do below.
    change(EventType::UnitActorDeath, EventListener::Of<&EffectsDriver::OnObjectDestroyed>(*this));
    change(EventType::ProjectileImpact, EventListener::Of<&EffectsDriver::OnProjectileImpact>(*this));
    change(EventType::OnLeftFootDown, EventListener::Of<&EffectsDriver::OnUnitActorFootDown>(*this));
    change(EventType::OnRightFootDown, EventListener::Of<&EffectsDriver::OnUnitActorFootDown>(*this));
    change(EventType::ItemCollected, EventListener::Of<&EffectsDriver::OnItemCollected>(*this));
    for (EventType exit :
         {EventType::LevelQuitting, EventType::PlayerDeath, EventType::LevelFailed, EventType::LevelComplete})
        change(exit, EventListener::Of<&EffectsDriver::OnExitLevel>(*this));
}

// Only the subscriptions go; effects_ is left alone, so what was queued before the exit still gets
// made.
void EffectsDriver::OnExitLevel(const core::EventPayloadPtr& /*payload*/) {
    Listen(false);
}

std::optional<QueuedVisualEffect> EffectsDriver::GetWeaponVisualEffect(
    const core::GameObjectEventPayload& payload, std::string_view effectName, float scale,
    std::string_view origin) const {
    // The missing weapon object is reported by a throw that the catch below turns into a warning
    // and an empty result, so callers handle just one kind of failure.
    try {
        engine::GameObject* subject = payload.GameObject.Get();
        if (subject == nullptr)
            throw std::runtime_error("the event names no weapon object");
        engine::GameObject* from = subject->FindChild("Barrel");
        if (from == nullptr)
            from = subject->FindChild("Aim");
        if (from == nullptr)
            from = subject;
        // A named origin beats the default choice, but one that is not found leaves that choice
        // standing. With both children present, an origin of "Aim" gives "Aim", while an empty
        // origin gives "Barrel".
        if (!origin.empty()) {
            if (engine::GameObject* named = subject->FindChild(origin))
                from = named;
        }
        if (effectName.empty())
            return std::nullopt;
        const engine::GameObject* parent = payload.Parent.Get();
        const engine::Transform& pose = from->GetTransform();
        // The pose is copied now, so the effect appears where the weapon was at the event even if
        // it moves before the late tick. The layer comes from the event's parent when there is
        // one, else from the weapon object. No parent is set here; the melee path adds its own.
        return QueuedVisualEffect{.EffectName = effectName,
                                  .Position = pose.Position(),
                                  .Rotation = pose.Rotation(),
                                  .Layer = parent != nullptr ? parent->Layer() : subject->Layer(),
                                  .Scale = scale,
                                  .ParentTransform = nullptr};
    } catch (const std::exception& error) {
        engine::Log::Warning("EffectsDriver: Failed to get visual effect...{0}", error.what());
        return std::nullopt;
    }
}

// The one gate into effects_. Callers that build a record straight from settings rely on it to
// drop an effect with no name.
void EffectsDriver::Queue(const std::optional<QueuedVisualEffect>& effect) {
    if (effect && !effect->EffectName.empty())
        effects_.push_back(*effect);
}

void EffectsDriver::OnWeaponFired(const core::EventPayloadPtr& payload) {
    const auto* fired = As<core::GameObjectEventPayload>(payload);
    // The configuration must be present beyond this point, since the warning below reads its
    // prefab name.
    if (fired == nullptr || fired->Config == nullptr)
        return;
    const auto* weapon = Settings<core::WeaponSettings>(fired->Config, Config::WeaponSettings);
    if (weapon == nullptr) {
        engine::Log::Warning("EffectsDriver: Failed to get visual effect...{0} has no weapon settings",
                             fired->Config->PrefabName());
        return;
    }
    // The two effects are independent: a weapon that names only one of them queues just that one.
    Queue(GetWeaponVisualEffect(*fired, weapon->ParitclesMuzzleName, 1.0f));
    Queue(GetWeaponVisualEffect(*fired, weapon->ParticlesShellEjectionName,
                                weapon->ParticlesShellEjectionScale, "Aim"));
}

void EffectsDriver::OnMeleeGesture(const core::EventPayloadPtr& payload) {
    QueueMeleeEffectFor(payload, false);
}

void EffectsDriver::OnBigMeleeGesture(const core::EventPayloadPtr& payload) {
    QueueMeleeEffectFor(payload, true);
}

void EffectsDriver::QueueMeleeEffectFor(const core::EventPayloadPtr& payload, bool big) {
    const auto* gesture = As<core::GameObjectEventPayload>(payload);
    if (gesture == nullptr || gesture->Config == nullptr)
        return;
    engine::Log::Info("EffectsDriver: Getting visual effect for weapon...");
    std::optional<QueuedVisualEffect> effect;
    if (const auto* weapon = Settings<core::WeaponSettings>(gesture->Config, Config::WeaponSettings)) {
        // Only the big gesture has a scale of its own in the settings; the ordinary one is made at
        // 1.
        effect =
            big ? GetWeaponVisualEffect(*gesture, weapon->BigGestureEffect, weapon->BigGestureEffectScale)
                : GetWeaponVisualEffect(*gesture, weapon->MeleeEffect, 1.0f);
    } else {
        engine::Log::Warning("EffectsDriver: Failed to get visual effect...{0} has no weapon settings",
                             gesture->Config->PrefabName());
    }
    engine::Log::Info("EffectsDriver: Setting parent...");
    if (!effect)
        return;
    // With a parent the effect will be attached and moved to the parent's origin by Create;
    // without one it stays free at the weapon's pose.
    if (gesture->Parent)
        effect->ParentTransform = gesture->Parent;
    engine::Log::Info("EffectsDriver: Queuing effect...");
    Queue(effect);
}

void EffectsDriver::OnObjectDestroyed(const core::EventPayloadPtr& payload) {
    // Without a damageable subject whose settings name the effect there is nothing to build.
    const auto* destroyed = As<core::GameObjectEventPayload>(payload);
    engine::GameObject* subject = destroyed != nullptr ? destroyed->GameObject.Get() : nullptr;
    if (subject == nullptr)
        return;
    // A subject was found, so the payload is known to be non-null here.
    const auto* damagable = Settings<core::DamagableSettings>(destroyed->Config, Config::DamagableSettings);
    auto* damageable = subject->GetComponent<core::IDamageable>();
    if (damagable == nullptr || damageable == nullptr)
        return;
    const engine::GameObject* parent = destroyed->Parent.Get();
    // Position and rotation matter even though a parent is set: if the subject is gone by the late
    // tick, its handle yields null and the effect is made free in the world at this recorded pose.
    Queue(QueuedVisualEffect{.EffectName = damagable->DestroyedParticleEffect,
                             .Position = damageable->GetTargetPosition(),
                             .Rotation = subject->GetTransform().Rotation(),
                             .Layer = parent != nullptr ? parent->Layer() : subject->Layer(),
                             .Scale = 1.0f,
                             .ParentTransform = subject});
}

void EffectsDriver::OnItemCollected(const core::EventPayloadPtr& payload) {
    const auto* collected = As<core::GameObjectEventPayload>(payload);
    if (collected == nullptr)
        return;
    // The effect belongs to the collector, which the event carries as its parent; the collected
    // object itself is not consulted.
    const auto* collect = Settings<core::CollectableSettings>(collected->Config, Config::CollectableSettings);
    engine::GameObject* collector = collected->Parent.Get();
    if (collect == nullptr || collector == nullptr)
        return;
    Queue(QueuedVisualEffect{.EffectName = collect->CollectSpecialEffectPrefabName,
                             .Position = collector->GetTransform().Position(),
                             .Rotation = collect->CollectSpecialEffectRotation,
                             .Layer = collector->Layer(),
                             .Scale = collect->CollectSpecialEffectScale,
                             .ParentTransform = collector});
}

void EffectsDriver::OnObjectHit(const core::EventPayloadPtr& payload) {
    const auto* hit = As<core::CollisionEventPayload>(payload);
    if (hit == nullptr)
        return;
    // The reaction comes before the checks below because it needs neither a configuration nor a
    // damageable target.
    HitReaction(*hit);
    engine::GameObject* struck = hit->ObjectHit.Get();
    if (hit->ObjectHitConfig == nullptr || struck == nullptr ||
        struck->GetComponent<core::IDamageable>() == nullptr)
        return;
    if (const auto* damagable =
            Settings<core::DamagableSettings>(hit->ObjectHitConfig, Config::DamagableSettings))
        CreateParticle(damagable->HitParticle, *hit);
    // The number does not depend on the damage settings: a damageable target without them shows no
    // particles but still gets its number.
    CreateHitUi(*hit);
}

void EffectsDriver::HitReaction(const core::CollisionEventPayload& hit) {
    // A flinch that cannot be played is not worth more than the hit's particles and number.
    try {
        engine::GameObject* struck = hit.ObjectHit.Get();
        engine::GameObject* hitting = hit.ObjectHitting.Get();
        auto* reaction = struck != nullptr ? struck->GetComponent<core::IHitReaction>() : nullptr;
        auto* body = hitting != nullptr ? hitting->GetComponent<engine::Rigidbody>() : nullptr;
        engine::Collider* collider = hit.Collider().Get();
        // The push follows the hitter's forward axis and grows with its mass, not its speed: a
        // mass of 2 facing (0, 0, 1) gives (0, 0, 2). All three parts are needed; if one is
        // missing there is no reaction.
        if (reaction != nullptr && collider != nullptr && body != nullptr)
            reaction->Hit(collider, hitting->GetTransform().Forward() * body->Mass(), hit.CollisionPoint);
    } catch (const std::exception& error) {
        engine::Log::Warning("EffectsDriver: hit reaction failed: {0}", error.what());
    }
}

void EffectsDriver::CreateHitUi(const core::CollisionEventPayload& hit) {
    if (floatTextFactory_ == nullptr)
        return;
    // Damage is shown as a loss, so 5 points appear as -5 at the contact point. A hitter without a
    // configuration shows the fixed amount instead, and if the hitter is gone too, nothing is
    // shown.
    if (hit.ObjectHittingConfig != nullptr) {
        floatTextFactory_->CreateFloatText(-hit.CollisionDamage, hit.CollisionPoint);
    } else if (engine::GameObject* hitting = hit.ObjectHitting.Get()) {
        // Where the hitter is in the world: its place under its parent could be anywhere.
        floatTextFactory_->CreateFloatText(kUnconfiguredHitAmount, hitting->GetTransform().Position());
    }
}

void EffectsDriver::OnProjectileImpact(const core::EventPayloadPtr& payload) {
    const auto* impact = As<core::CollisionEventPayload>(payload);
    if (impact == nullptr)
        return;
    try {
        const engine::GameObject* struck = impact->ObjectHit.Get();
        // The wood effect stands for a surface that cannot be hurt, and for a struck object that
        // no longer exists. It does not rule out the projectile's own particles below, so a hit on
        // such a surface can make both.
        if (struck == nullptr || struck->GetComponent<core::IDamageable>() == nullptr)
            CreateParticle(kWoodImpact, *impact);
        const auto* projectile =
            Settings<core::ProjectileSettings>(impact->ObjectHittingConfig, Config::ProjectileSettings);
        if (projectile != nullptr && !projectile->ImpactParticles.empty())
            CreateParticle(projectile->ImpactParticles, *impact);
    } catch (const std::exception& error) {
        engine::Log::Warning("EffectsDriver: impact effect failed: {0}", error.what());
    }
}

void EffectsDriver::OnUnitActorFootDown(const core::EventPayloadPtr& payload) {
    const auto* step = As<core::GameObjectEventPayload>(payload);
    engine::GameObject* actor = step != nullptr ? step->GameObject.Get() : nullptr;
    if (actor == nullptr)
        return;
    const engine::Transform& transform = actor->GetTransform();
    // The actor's forward takes the place of the normal, so the footstep effect points the way the
    // actor faces and not up from the ground.
    CreateParticle(kFootstep, transform.Position(), transform.Forward());
}

void EffectsDriver::CreateParticle(std::string_view name, const core::CollisionEventPayload& hit) {
    CreateParticle(name, hit.CollisionPoint, hit.CollisionNormal);
}

void EffectsDriver::CreateParticle(std::string_view name, const glm::vec3& point, const glm::vec3& normal) {
    // The pool may give nothing, in which case there is no effect and nothing to hand back.
    core::PooledObject* pooled = gameObjectRepository_->GetPrefabInstance(name, point, Facing(normal));
    if (pooled == nullptr)
        return;
    // False keeps each particle system's simulation space as it is; queued effects pass true.
    Replay(pooled->Owner(), false);
    gameObjectRepository_->Destroy(*pooled, kEffectLifetime);
}

void EffectsDriver::Replay(engine::GameObject& object, bool worldSpace) {
    // Returning from the visitor skips only this object's system; the walk still goes on to its
    // children.
    ForEachActive(object, [&](engine::GameObject& o) {
        auto* system = o.GetComponent<engine::ParticleSystem>();
        if (system == nullptr || !system->Enabled())
            return;
        system->Stop();
        // The fraction is cut off, so a draw of 57.8 gives seed 57. The seed is set between Stop
        // and Play so that the new run starts with it.
        system->randomSeed =
            static_cast<std::uint32_t>(std::uniform_real_distribution<float>(0.0f, 100.0f)(random_));
        if (worldSpace)
            system->simulationSpace = engine::ParticleSpace::World;
        system->Play();
    });
}

void EffectsDriver::LateTick() {
    // Indexed: making an effect may raise events whose handlers queue more.
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        // A copy, not a reference: if a handler queues another effect during Create, the vector
        // may reallocate and a reference would dangle. The size is read anew on each pass, so with
        // two records queued, a third added by the first is still made in this tick.
        const QueuedVisualEffect effect = effects_[i];
        try {
            Create(effect);
        } catch (const std::exception& e) {
            // One effect that cannot be made costs only itself.
            engine::Log::Warning("EffectsDriver: could not make {0}: {1}", effect.EffectName, e.what());
        }
    }
    // Cleared only after the loop, so indices stay valid while effects are being made.
    effects_.clear();
}

void EffectsDriver::Create(const QueuedVisualEffect& effect) {
    // The parent is looked up only now; one that has gone since the event reads as null, and the
    // effect is then made unattached.
    engine::GameObject* parent = effect.ParentTransform.Get();
    core::PooledObject* pooled =
        gameObjectRepository_->GetGameObject(effect.EffectName, effect.Position, effect.Rotation, parent);
    if (pooled == nullptr)
        return;
    engine::GameObject& object = pooled->Owner();
    if (parent != nullptr)
        object.SetTag(parent->Tag());
    // Scale and layer are set on every use, because a pooled object may still carry those of its
    // last one.
    object.GetTransform().SetLocalScale(glm::vec3(effect.Scale));
    object.SetLayerRecursively(effect.Layer);
    Replay(object, true);
    if (parent != nullptr) {
        // Attached effects sit at their parent's origin, whatever the record's position said.
        object.SetParent(parent, true);
        object.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    }
    // The delay counts from now, not from the event that queued the effect.
    gameObjectRepository_->Destroy(*pooled, kEffectLifetime);
}

}  // namespace tarnwell::feedback
