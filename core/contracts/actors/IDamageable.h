#pragma once
// Anything that can be hit: characters and damageable scenery. It takes damage and may be
// targeted only while it is an active target.

#include "engine/io/Guid.h"
#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>

namespace tarnwell::core {

class IDamageable {
public:
    virtual ~IDamageable() = default;

    /// An explosion of `force` at `explosionOrigin` with `radius` reaches the object.
    virtual void TakeExplosiveForce(float force, const glm::vec3& explosionOrigin, float radius) = 0;
    /// Applies damage; true only when this call killed the object.
    virtual bool TakeDamage(float amount) = 0;
    virtual void RestoreHealth(float amount) = 0;
    [[nodiscard]] virtual bool IsDead() const = 0;
    /// Made new at initialisation; identifies the damageable within the run.
    [[nodiscard]] virtual const engine::Guid& Id() const = 0;
    /// The world point that weapons and loot aim at.
    [[nodiscard]] virtual glm::vec3 GetTargetPosition() = 0;
    /// The transform that cameras and aiming follow; null when the configured one is missing.
    [[nodiscard]] virtual engine::Transform* GetTargetTransform() = 0;
    virtual void RestoreShield(float amount) = 0;
    [[nodiscard]] virtual bool IsActiveTarget() const = 0;
    virtual void SetIsActiveTarget(bool active) = 0;
    [[nodiscard]] virtual float Shield() const = 0;
    [[nodiscard]] virtual float Health() const = 0;
    /// Overwrites the current health and shield.
    virtual void InitialiseHealth(float health, float shield) = 0;
};

}  // namespace tarnwell::core
