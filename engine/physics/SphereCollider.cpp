/*
 * Supplies the sphere shape and unscaled bounds for a collider, refusing unusable radii before
 * they are stored.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletMath.h"

#include <fmt/format.h>

namespace engine {

using namespace physics_detail;

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Refuse("radius", fmt::format("{}", radius));
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    const float s = std::max({scale.x, scale.y, scale.z});
    // Radius 0.5 under scale (1, 3, 2) gives 1.5. The lower limit keeps the radius positive when
    // the scale is zero.
    return std::make_unique<btSphereShape>(std::max(radius_ * s, 0.0005f));
}

Bounds SphereCollider::LocalBounds() const {
    return {Center(), glm::vec3(radius_)};
}

}  // namespace engine
