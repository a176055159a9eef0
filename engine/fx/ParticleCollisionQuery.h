#pragma once
// What particle collision asks of the world: the first collider a small sphere meets on its way
// from one point to another. Physics serves it (PhysicsParticleQuery.h); tests may serve it alone.

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class GameObject;

struct ParticleHit {
    /// The hit collider's object; valid for the current call only.
    GameObject* object = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// 0..1 along the segment.
    float fraction = 0.0f;
};

class ParticleCollisionQuery {
public:
    virtual ~ParticleCollisionQuery() = default;
    /// True, with `hit` filled, when a sphere of `radius` moved from `from` to `to` touches a
    /// collider on a layer of `layerMask` (triggers are not hit).
    virtual bool Cast(const glm::vec3& from, const glm::vec3& to, float radius, std::uint32_t layerMask,
                      ParticleHit& hit) const = 0;
};

}  // namespace engine
