#pragma once
// The tests a contact passes before a damageable counts it as a hit: whether the other party is
// a projectile or a melee weapon by its template's kind, whose root it belongs to, and whether a
// melee weapon's wielder is at a striking moment of its animation.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/events/IEventManager.h"
#include "core/settings/WeaponSettings.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>

namespace engine {
class Collider;
class Component;
class GameObject;
}  // namespace engine

namespace tarnwell::core {
class CollisionEventPayload;
}

namespace tarnwell::actors {

/// The topmost ancestor of `object` (the object itself at the root).
[[nodiscard]] engine::GameObject& RootOf(engine::GameObject& object);

/// True when the object's clean name ends with the lower-cased kind name "projectile"
/// (case-sensitive: "Bolt.projectile(Clone)" is one, "Bolt.Projectile" is not).
[[nodiscard]] bool IsProjectile(const engine::GameObject& object);

/// A weapon collider that entered a damageable, with what the strike test needs.
struct MeleeStrike {
    const core::IPrefabConfiguration* weaponConfig = nullptr;
    const core::WeaponSettings* weapon = nullptr;
    /// The collider's root object, which holds the animator.
    engine::GameObject* wielder = nullptr;
};

/// The strike of `collider` when its object is a weapon (clean name ending with "weapon") that
/// has a configuration with WeaponSettings and whose root has an animator; none otherwise.
[[nodiscard]] std::optional<MeleeStrike> FindMeleeStrike(engine::Collider& collider,
                                                         const core::IPrefabConfigurationProvider& configs);

/// True when the wielder's current state on the weapon's layer (AnimationLayerIndex, else 1) has
/// a normalised time strictly closer than HitNormalisedTimeTollerance to one of the weapon's
/// HitNormalisedTime. False after the read's error line when the layer is not a number.
[[nodiscard]] bool IsAtHitTime(const MeleeStrike& strike);

/// Damage of a particle object without configuration.
inline constexpr float kDefaultParticleDamage = 3.0f;

/// The ProjectileSettings damage of a particle object's configuration, kDefaultParticleDamage
/// without one. Throws what reading the configuration throws.
[[nodiscard]] float ParticleDamage(const core::IPrefabConfiguration* particleConfig);

/// What a damageable reports of a hit it took.
struct TakenHit {
    engine::GameObject* hitting = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    const core::IPrefabConfiguration* hittingConfig = nullptr;
    /// The collider that took the contact.
    engine::Collider* collider = nullptr;
    float damage = 0.0f;
};

/// Raises ObjectHit for a hit on `detector`'s object, which has the configuration `hitConfig`.
/// The payload is refilled in `payload` when no listener kept the last one, else made anew there.
void RaiseObjectHit(core::IEventManager& events, engine::Component& detector,
                    const core::IPrefabConfiguration* hitConfig, const TakenHit& hit,
                    std::shared_ptr<core::CollisionEventPayload>& payload);

}  // namespace tarnwell::actors
