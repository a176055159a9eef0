#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <fmt/format.h>

namespace engine {

using namespace physics_detail;

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!Finite(size) || glm::any(glm::lessThanEqual(size, glm::vec3(0.0f)))) {
        Refuse("size", fmt::format("({}, {}, {})", size.x, size.y, size.z));
        return;
    }
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // A zero scale would give a flat box Bullet cannot work with; keep a sliver.
    const glm::vec3 half = glm::max(size_ * scale * 0.5f, glm::vec3(0.0005f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    box->setMargin(MarginFor(std::min({half.x, half.y, half.z})));
    // The margin is taken from inside the half sizes; give them back so the box keeps its size.
    box->setImplicitShapeDimensions(ToBt(half) -
                                    btVector3(box->getMargin(), box->getMargin(), box->getMargin()));
    return box;
}

Bounds BoxCollider::LocalBounds() const {
    return {Center(), size_ * 0.5f};
}

}  // namespace engine
