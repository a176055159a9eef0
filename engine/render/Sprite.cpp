/*
 * Checks a texture rectangle when a sprite is made, then converts it to texture coordinates on
 * request.
 */
#include "engine/render/Sprite.h"

#include <cassert>

namespace engine {

Sprite Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit) {
    assert(texture != nullptr && pixelsPerUnit > 0.0f);
    assert(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
           rect.x + rect.width <= static_cast<float>(texture->Width()) &&
           rect.y + rect.height <= static_cast<float>(texture->Height()) &&
           "sprite rectangle outside its texture");
    Sprite sprite;
    // Moved only after the checks, which read the size through this pointer.
    sprite.texture_ = std::move(texture);
    sprite.rect_ = rect;
    sprite.pivot_ = pivot;
    sprite.pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
}

// Divides by the texture's size at the time of the call, so these fractions change if the shared
// texture is resized.
glm::vec2 Sprite::UvMin() const {
    return glm::vec2(rect_.x / static_cast<float>(texture_->Width()),
                     rect_.y / static_cast<float>(texture_->Height()));
}

// The rectangle's outer edge: x 32 plus width 32 in a texture 128 wide gives 64 / 128 = 0.5.
glm::vec2 Sprite::UvMax() const {
    return glm::vec2((rect_.x + rect_.width) / static_cast<float>(texture_->Width()),
                     (rect_.y + rect_.height) / static_cast<float>(texture_->Height()));
}

}  // namespace engine
