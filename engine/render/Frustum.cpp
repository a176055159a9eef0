#include "engine/render/Frustum.h"

#include <algorithm>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // Each plane is the fourth row plus or minus one of the other rows of the matrix.
    const glm::mat4 t = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<size_t>(axis * 2)] = t[3] + t[axis];
        planes_[static_cast<size_t>(axis * 2 + 1)] = t[3] - t[axis];
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    return IntersectsSwept(box, glm::vec3(0.0f));
}

bool Frustum::IntersectsSwept(const Bounds& box, const glm::vec3& sweep) const {
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        // The box's reach along the normal against the centre's distance from the plane, at the
        // start or the end of the sweep, whichever is further inside.
        const float reach = glm::dot(box.extents, glm::abs(normal));
        const float inside = glm::dot(normal, box.center) + plane.w + reach;
        if (std::max(inside, inside + glm::dot(normal, sweep)) < 0.0f)
            return false;
    }
    return true;
}

}  // namespace engine
