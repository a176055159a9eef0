#pragma once
// A placed charge: blows up on its own or through the detonator that arms it.

namespace tarnwell::core {

class IExplosive {
public:
    virtual ~IExplosive() = default;

    /// Radius of the blast in world units.
    [[nodiscard]] virtual float ExplosionRadius() const = 0;
    /// The blast now: effect, force on every damageable in range, and the charge is destroyed.
    virtual void Explode() = 0;
    /// Arms the charge's detonator (a timed one made at the first call).
    virtual void Detonate() = 0;
};

}  // namespace tarnwell::core
