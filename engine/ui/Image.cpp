/*
 * Turns a sprite or a plain colour into at most one quad and reports the sprite's size to the
 * layout. The rectangle is first shrunk to the sprite's proportions if asked, then cut to the fill
 * amount, so the fill is a share of the visible picture and not of the whole element.
 */
#include "engine/ui/Image.h"

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN is tested first because std::clamp would hand it back unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

std::shared_ptr<Texture> Image::MainTexture() const {
    return sprite_ ? sprite_->GetTexture() : nullptr;
}

void Image::Populate(const RectTransform& rect, UiQuads& out) {
    const Rect& r = rect.GetRect();
    glm::vec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    if (sprite_) {
        uvMin = sprite_->UvMin();
        uvMax = sprite_->UvMax();
        const Rect& tr = sprite_->TextureRect();
        if (preserveAspect && tr.width > 0.0f && tr.height > 0.0f) {
            const float spriteRatio = tr.width / tr.height;
            // The floor on the height keeps a flat rectangle from dividing by zero.
            const float rectRatio = r.width / std::max(r.height, 1e-6f);
            // Shrink one side around the pivot so the picture keeps its proportions.
            const glm::vec2 pivot = rect.Pivot();
            // A 200 x 100 sprite in a 100 x 100 rectangle has ratio 2 against 1, so the height
            // becomes 50; with pivot 0.5 the bottom edge rises by 25.
            if (spriteRatio > rectRatio) {
                const float h = r.width / spriteRatio;
                min.y += (r.height - h) * pivot.y;
                max.y = min.y + h;
            } else {
                const float w = r.height * spriteRatio;
                min.x += (r.width - w) * pivot.x;
                max.x = min.x + w;
            }
        }
    }
    if (type == ImageType::Filled) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (fillAmount_ <= 0.0f)
            return;
        const float size = max[axis] - min[axis];
        // Position and texture range are cut by the same share, so the picture is cropped and not
        // squeezed. A width of 0 to 100 filled 0.25 from the end keeps 75 to 100 and the last
        // quarter of the texture range.
        const float uvSize = uvMax[axis] - uvMin[axis];
        if (fillFromEnd) {
            min[axis] = max[axis] - size * fillAmount_;
            uvMin[axis] = uvMax[axis] - uvSize * fillAmount_;
        } else {
            max[axis] = min[axis] + size * fillAmount_;
            uvMax[axis] = uvMin[axis] + uvSize * fillAmount_;
        }
    }
    out.Add(min, max, uvMin, uvMax, Color());
}

void Image::CalculateLayout(int axis, float& min, float& preferred, float& flexible) {
    min = 0.0f;
    flexible = -1.0f;
    if (!sprite_) {
        preferred = 0.0f;
        return;
    }
    // Layout units are pixels at 100 pixels per unit.
    const Rect& tr = sprite_->TextureRect();
    // A sprite 64 pixels wide prefers 64 at 100 pixels per unit and 128 at 50.
    preferred = (axis == 0 ? tr.width : tr.height) * 100.0f / sprite_->PixelsPerUnit();
}

std::string Image::TypeName() const {
    return type == ImageType::Filled ? "Filled" : "Simple";
}

void Image::SetTypeName(const std::string& name) {
    if (name == "Simple") {
        type = ImageType::Simple;
    } else if (name == "Filled") {
        type = ImageType::Filled;
    } else {
        Log::Error("UI: unknown image type {0}", name);
    }
}

}  // namespace engine
