#pragma once
// The six planes of what a view-projection sees, for culling boxes. Plain math: it needs no
// graphics device, so headless code (AI asking what a camera sees) gets the same answer as drawing.

#include "engine/render/Geometry.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {

class Frustum {
public:
    /// The planes of a view-projection whose clip depth runs from -w to w.
    explicit Frustum(const glm::mat4& viewProjection);

    /// False only when the box lies wholly outside one plane; a box near a corner may pass
    /// (a cheap test that never hides what is seen).
    [[nodiscard]] bool Intersects(const Bounds& box) const;
    /// The same for everything the box passes through as it moves by `sweep` (a caster's shadow
    /// cast along the light).
    [[nodiscard]] bool IntersectsSwept(const Bounds& box, const glm::vec3& sweep) const;

private:
    // (normal, distance), the normal pointing inside.
    std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
