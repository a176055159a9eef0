#pragma once
// A rectangle of a texture drawn as a flat picture: its pivot (the point that sits on the
// object's position, in fractions of the rectangle) and its pixels per world unit.

#include "engine/render/Geometry.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Sprite {
public:
    /// A sprite over `rect` (texture pixels, bottom-left origin) of `texture`. A rectangle
    /// outside the texture or a pixels-per-unit of 0 or less is a programmer error.
    static Sprite Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
                         float pixelsPerUnit = 100.0f);

    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    [[nodiscard]] const Rect& TextureRect() const { return rect_; }
    /// Fractions of the rectangle: (0, 0) bottom-left, (1, 1) top-right.
    [[nodiscard]] glm::vec2 Pivot() const { return pivot_; }
    [[nodiscard]] float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units.
    [[nodiscard]] glm::vec2 Size() const { return glm::vec2(rect_.width, rect_.height) / pixelsPerUnit_; }
    /// Texture coordinates of the rectangle's bottom-left and top-right corners.
    [[nodiscard]] glm::vec2 UvMin() const;
    [[nodiscard]] glm::vec2 UvMax() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    glm::vec2 pivot_{0.5f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
