/*
 * Lays out a label and emits one textured quad for each visible glyph. Work is put off in two
 * stages: setters mark the text dirty, EnsureParsed parses it again when next needed, and Arrange
 * places the characters again after a parse or when the area changes. Drawing and Refresh go
 * through Arrange, while the preferred sizes need just the parse and a measurement.
 */
#include "engine/ui/Text.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kItalicShear = 0.2f;

// The margin holds left, top, right, bottom. The rectangle's origin is its lower left corner, so
// the bottom margin (w) shifts y and the top one just shortens the height.
Rect Inset(const Rect& r, const glm::vec4& margin) {
    return {r.x + margin.x, r.y + margin.w, std::max(0.0f, r.width - margin.x - margin.z),
            std::max(0.0f, r.height - margin.y - margin.w)};
}

}  // namespace

void Text::SetText(std::string text) {
    // Setting the same text again, as code may do each frame, costs no new parse.
    if (text != text_) {
        text_ = std::move(text);
        Changed();
    }
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    // A null font leaves this false, so the next GetFont goes back to the font name or the
    // default.
    fontResolved_ = font_ != nullptr;
    Changed();
}

void Text::SetFontName(const std::string& name) {
    fontName_ = name;
    font_.reset();
    fontResolved_ = false;
    Changed();
}

std::shared_ptr<Font> Text::GetFont() {
    if (!fontResolved_) {
        // Set before the lookup, so a search that finds nothing is not repeated at every draw.
        fontResolved_ = true;
        UiSystem* ui = Alive() ? GetWorld().FindModule<UiSystem>() : nullptr;
        if (ui != nullptr)
            font_ = fontName_.empty() ? ui->Fonts().Default() : ui->Fonts().Get(fontName_);
    }
    return font_;
}

void Text::SetFontSize(float size) {
    fontSize_ = size;
    Changed();
}
void Text::SetAutoSizing(bool on) {
    autoSize_ = on;
    Changed();
}
void Text::SetFontSizeMin(float size) {
    sizeMin_ = size;
    Changed();
}
void Text::SetFontSizeMax(float size) {
    sizeMax_ = size;
    Changed();
}
void Text::SetStyle(int flags) {
    style_ = flags;
    Changed();
}
void Text::SetWeight(int weight) {
    weight_ = weight;
    Changed();
}
void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Changed();
}
void Text::SetAlignmentName(const std::string& name) {
    const auto alignment = TextAnchorFromName(name);
    if (!alignment) {
        Log::Error("UI: unknown text alignment {0}", name);
        return;
    }
    SetAlignment(alignment.Value());
}
void Text::SetMargin(const glm::vec4& margin) {
    margin_ = margin;
    Changed();
}
void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}
void Text::SetRichText(bool on) {
    richText_ = on;
    Changed();
}
void Text::SetWordWrapping(bool on) {
    wrap_ = on;
    Changed();
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.richText = richText_;
    s.wrap = wrap_;
    s.bold = (style_ & kFontStyleBold) != 0 || weight_ >= 600;
    s.italic = (style_ & kFontStyleItalic) != 0;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.color = Color();
    return s;
}

void Text::EnsureParsed() {
    // The colour is compared here because it goes into the parsed settings, yet can change without
    // Changed() being called.
    if (dirty_ || parsedColor_ != Color()) {
        layout_.Parse(text_, Settings());
        parsedColor_ = Color();
        dirty_ = false;
        arranged_ = false;
    }
}

float Text::RenderScale() const {
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    return canvas != nullptr && canvas->GetRenderMode() != RenderMode::WorldSpace ? canvas->ScaleFactor()
                                                                                  : 1.0f;
}

// EnsureParsed has to come before the early return, since a new parse clears arranged_ and so
// forces a new arrangement even in the same area.
void Text::Arrange(const RectTransform& rect) {
    std::shared_ptr<Font> font = GetFont();
    EnsureParsed();
    const Rect area = Inset(rect.GetRect(), margin_);
    if (arranged_ && area.x == arrangedArea_.x && area.y == arrangedArea_.y &&
        area.width == arrangedArea_.width && area.height == arrangedArea_.height)
        return;
    // Leaves arranged_ false, so the layout is tried again once there is a font.
    if (font == nullptr)
        return;
    computedSize_ = autoSize_
                        ? layout_.LargestFittingSize(*font, sizeMin_, sizeMax_, {area.width, area.height})
                        : fontSize_;
    layout_.Arrange(*font, computedSize_, area);
    arranged_ = true;
    arrangedArea_ = area;
}

void Text::Refresh() {
    if (const RectTransform* rect = GetRectTransform())
        Arrange(*rect);
}

// Reads font_ without looking it up, so it gives null until GetFont has resolved the font.
std::shared_ptr<Texture> Text::MainTexture() const {
    return font_ != nullptr ? font_->Atlas() : nullptr;
}

// Glyphs are rasterised in pixels and placed in layout units: size 24 at scale 1.5 is drawn from a
// 36 pixel glyph, whose measurements are then divided by 1.5.
void Text::Populate(const RectTransform& rect, UiQuads& out) {
    Arrange(rect);
    std::shared_ptr<Font> font = GetFont();
    if (font == nullptr)
        return;
    const float scale = RenderScale();
    // Rasterise first: a new glyph may grow the atlas, which moves every texture coordinate.
    for (const TextLayout::Placed& g : layout_.Glyphs())
        (void)font->Glyph(g.code, static_cast<int>(std::lround(g.size * scale)), g.bold);
    // Taken after the first pass, so that the size used for texel is the one the atlas has ended
    // up with.
    const Texture& atlas = *font->Atlas();
    const glm::vec2 texel(1.0f / static_cast<float>(atlas.Width()),
                          1.0f / static_cast<float>(atlas.Height()));
    for (const TextLayout::Placed& g : layout_.Glyphs()) {
        const GlyphImage& image = font->Glyph(g.code, static_cast<int>(std::lround(g.size * scale)), g.bold);
        // Characters without an image, such as a space, need no quad.
        if (image.size.x == 0 || image.size.y == 0)
            continue;
        const glm::vec2 size = glm::vec2(image.size) / scale;
        // bearing.y is the height of the image's top above the pen. With 30, an image 36 high and
        // scale 1.5, the quad starts 4 units below the pen.
        const glm::vec2 min(g.pen.x + image.bearing.x / scale,
                            g.pen.y + (image.bearing.y - static_cast<float>(image.size.y)) / scale);
        const glm::vec2 uvMin = glm::vec2(image.atlasPosition) * texel;
        const glm::vec2 uvMax = glm::vec2(image.atlasPosition + image.size) * texel;
        out.Add(min, min + size, uvMin, uvMax, g.color, g.italic ? kItalicShear : 0.0f);
    }
}

float Text::PreferredWidth() {
    std::shared_ptr<Font> font = GetFont();
    EnsureParsed();
    if (font == nullptr)
        return 0.0f;
    // Measuring re-breaks the lines but leaves the placed characters of the last draw alone.
    return layout_.Measure(*font, fontSize_, 0.0f).x + margin_.x + margin_.z;
}

// Wraps at the element's present width, so that width must be settled before the height is asked
// for. Both preferred sizes measure at fontSize_, even when auto-sizing draws at another size.
float Text::PreferredHeight() {
    std::shared_ptr<Font> font = GetFont();
    EnsureParsed();
    const RectTransform* rect = GetRectTransform();
    if (font == nullptr || rect == nullptr)
        return 0.0f;
    const float width = std::max(0.0f, rect->GetRect().width - margin_.x - margin_.z);
    return layout_.Measure(*font, fontSize_, width).y + margin_.y + margin_.w;
}

void Text::CalculateLayout(int axis, float& min, float& preferred, float& flexible) {
    min = 0.0f;
    flexible = -1.0f;
    preferred = axis == 0 ? PreferredWidth() : PreferredHeight();
}

}  // namespace engine
