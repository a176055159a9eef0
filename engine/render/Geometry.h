#pragma once
// Small value types of the renderer: rectangles, boxes and rays.

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

/// An axis-aligned rectangle; `x`, `y` is its bottom-left corner.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

/// A rectangle of whole pixels; `x`, `y` is its bottom-left pixel.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
};

/// An axis-aligned box as centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    [[nodiscard]] glm::vec3 Min() const { return center - extents; }
    [[nodiscard]] glm::vec3 Max() const { return center + extents; }
    [[nodiscard]] glm::vec3 Size() const { return extents * 2.0f; }
    [[nodiscard]] bool Contains(const glm::vec3& p) const {
        return glm::all(glm::lessThanEqual(Min(), p)) && glm::all(glm::lessThanEqual(p, Max()));
    }
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    /// Grows the box to hold `p`.
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
};

/// A half-line: `direction` has unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    [[nodiscard]] glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
