/*
 * Answers a particle's collision test by sweeping its step through the PhysicsWorld and turning
 * what it touches into a ParticleHit.
 */
#include "engine/fx/PhysicsParticleQuery.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool PhysicsParticleQuery::Cast(const glm::vec3& from, const glm::vec3& to, float radius,
                                std::uint32_t layerMask, ParticleHit& hit) const {
    const glm::vec3 path = to - from;
    const float length = glm::length(path);
    // A step of no length has no direction to divide out.
    if (length <= 1e-6f)
        return false;
    RaycastHit found;
    const bool touched = radius > 0.0f ? physics_.SphereCast(from, radius, path / length, found, length,
                                                             layerMask, QueryTriggers::Ignore)
                                       : physics_.Raycast(from, path / length, found, length, layerMask,
                                                          QueryTriggers::Ignore);
    // On a miss, `hit` keeps what the caller had in it.
    if (!touched || found.gameObject == nullptr)
        return false;
    hit.object = found.gameObject;
    hit.point = found.point;
    hit.normal = found.normal;
    // A hit 1 unit along a 4 unit path gives 0.25.
    hit.fraction = found.distance / length;
    return true;
}

}  // namespace engine
