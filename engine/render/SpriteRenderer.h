#pragma once
// Draws a sprite as a quad in the object's XY plane (facing -Z), sized by its pixels per unit
// and placed by its pivot, with the "Sprite" shader: alpha-blended, tinted by `Color`.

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

private:
    std::optional<Sprite> sprite_;
    Mesh quad_;
};

}  // namespace engine
