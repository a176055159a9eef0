#pragma once
// Draws a sprite as a quad in the object's XY plane (facing -Z), sized by its pixels per unit
// and placed by its pivot, with the "Sprite" shader: alpha-blended, tinted by `Color`.
// Among blended items a higher sorting order draws later (on top) whatever the distance;
// equal orders go back to front.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <optional>

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();

    [[nodiscard]] const Mesh* DrawnMesh() const override { return sprite_ ? &quad_ : nullptr; }
    [[nodiscard]] const std::optional<Sprite>& GetSprite() const { return sprite_; }
    /// Sets the picture (none: draws nothing) and puts its texture on the material.
    void SetSprite(std::optional<Sprite> sprite);

    [[nodiscard]] glm::vec4 Color() const { return GetMaterial().Color(); }
    void SetColor(const glm::vec4& color) { GetMaterial().SetColor(color); }

    /// Draw order among blended items, before distance; 0 by default (as every other renderer).
    [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    std::optional<Sprite> sprite_;
    Mesh quad_;
};

}  // namespace engine
