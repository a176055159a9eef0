/*
 * Rebuilds a four-corner quad whenever a sprite is set, and keeps the material's texture in step
 * with it.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    GetMaterial().SetShader(*Shader::Find("Sprite"));
}

void SpriteRenderer::SetSprite(std::optional<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The quad keeps its old corners, but DrawnMesh returns null without a sprite.
    if (!sprite_) {
        GetMaterial().SetMainTexture(nullptr);
        return;
    }
    const glm::vec2 size = sprite_->Size();
    // Puts the pivot at the local origin: size (2, 1) with pivot (0.5, 0) spans (-1, 0) to (1, 1).
    const glm::vec2 min = -sprite_->Pivot() * size;
    const glm::vec2 max = min + size;
    const glm::vec2 uv0 = sprite_->UvMin();
    const glm::vec2 uv1 = sprite_->UvMax();
    quad_.SetVertices({{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}});
    quad_.SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    quad_.SetUvs({{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}});
    // Seen from -Z (the side a camera looking along +Z sees) these corners run clockwise.
    quad_.SetTriangles({0, 2, 1, 0, 3, 2});
    GetMaterial().SetMainTexture(sprite_->GetTexture());
}

}  // namespace engine
