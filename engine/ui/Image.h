#pragma once
// A picture: a sprite (or plain colour) stretched over the element, optionally keeping the
// sprite's aspect, or filled part-way (bars). Its layout size is the sprite's size.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

#include <optional>
#include <string>

namespace engine {

enum class ImageType { Simple, Filled };
/// Filled images grow from the left (Horizontal) or from the bottom (Vertical).
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic, public ILayoutSource {
public:
    [[nodiscard]] const std::optional<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
    bool preserveAspect = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Fill from the far end instead (right, top).
    bool fillFromEnd = false;
    [[nodiscard]] float FillAmount() const { return fillAmount_; }
    /// Held within 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);

    [[nodiscard]] std::shared_ptr<Texture> MainTexture() const override;
    void Populate(const RectTransform& rect, UiQuads& out) override;
    void CalculateLayout(int axis, float& min, float& preferred, float& flexible) override;

    /// Data form of the enums ("Simple", "Filled"); unknown names log an error and change nothing.
    [[nodiscard]] std::string TypeName() const;
    void SetTypeName(const std::string& name);

private:
    std::optional<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
