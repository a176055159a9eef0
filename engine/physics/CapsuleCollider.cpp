/*
 * Turns a radius, a total height and an axis into a Bullet capsule at the object's scale. Each
 * setter tests its value before storing it, so a refused one leaves field and shape alone, and an
 * accepted one goes on to ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletMath.h"

#include <fmt/format.h>

namespace engine {

using namespace physics_detail;

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Refuse("radius", fmt::format("{}", radius));
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f) {
        Refuse("height", fmt::format("{}", height));
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Refuse("direction", fmt::format("{}", direction));
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    const int a = direction_;
    const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    // The floor keeps a zero scale from giving a capsule without size.
    const float radius = std::max(radius_ * across, 0.0005f);
    // Bullet wants the length between the caps' centres, hence the two radii taken off below.
    // Defaults at scale (4, 1, 1): radius 2, height raised from 2 to 4, straight 0.
    const float height = std::max(height_ * scale[a], 2.0f * radius);
    const float straight = height - 2.0f * radius;
    switch (a) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default:
            return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

Bounds CapsuleCollider::LocalBounds() const {
    glm::vec3 extents(radius_);
    extents[direction_] = std::max(height_ * 0.5f, radius_);
    return {Center(), extents};
}

}  // namespace engine
