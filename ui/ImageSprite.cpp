/*
 * On waking, puts the stored picture named by `sprite` on the image of the same object; with no
 * image component, no name or no store it returns quietly, without the warning.
 */
#include "ui/ImageSprite.h"

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

#include <utility>

namespace tarnwell::ui {

ImageSprite::ImageSprite(std::shared_ptr<core::ISpriteRepository> sprites) : sprites_(std::move(sprites)) {}

void ImageSprite::Awake() {
    auto* image = Owner().GetComponent<engine::Image>();
    if (image == nullptr || sprite.empty() || sprites_ == nullptr)
        return;
    if (core::Picture picture = sprites_->GetImage(sprite))
        image->SetSprite(*picture);
    else
        engine::Log::Warning("ImageSprite: no picture {0} for {1}", sprite, Owner().Name());
}

}  // namespace tarnwell::ui
