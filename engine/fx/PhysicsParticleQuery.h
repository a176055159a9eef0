#pragma once
// Particle collision over the physics world: a sphere cast per particle and step (a ray for
// particles without size), triggers ignored.

#include "engine/fx/ParticleCollisionQuery.h"

namespace engine {

class PhysicsWorld;

class PhysicsParticleQuery final : public ParticleCollisionQuery {
public:
    /// `physics` (borrowed) must outlive the query.
    explicit PhysicsParticleQuery(const PhysicsWorld& physics) : physics_(physics) {}
    bool Cast(const glm::vec3& from, const glm::vec3& to, float radius, std::uint32_t layerMask,
              ParticleHit& hit) const override;

private:
    const PhysicsWorld& physics_;
};

}  // namespace engine
