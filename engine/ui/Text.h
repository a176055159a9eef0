#pragma once
// A label: rich text in a font by name, laid out inside its element less the margins, with
// nine-way alignment, wrapping, line spacing and optionally the largest size between a
// minimum and a maximum at which it fits. Its layout size is the text's size. Glyphs are
// drawn from the font's atlas at the canvas's pixel scale, so text stays sharp on dense screens.

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

enum FontStyle : int { kFontStyleNormal = 0, kFontStyleBold = 1, kFontStyleItalic = 2 };

class Text : public Graphic, public ILayoutSource {
public:
    [[nodiscard]] const std::string& GetText() const { return text_; }
    void SetText(std::string text);

    /// The font drawn with: the one set, else the one named, else the default font (none
    /// when no font can be read; the text then draws nothing and measures 0).
    [[nodiscard]] std::shared_ptr<Font> GetFont();
    void SetFont(std::shared_ptr<Font> font);
    /// Looks the font up in the UI system's font library on next use.
    [[nodiscard]] const std::string& FontName() const { return fontName_; }
    void SetFontName(const std::string& name);

    [[nodiscard]] float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    [[nodiscard]] bool AutoSizing() const { return autoSize_; }
    void SetAutoSizing(bool on);
    [[nodiscard]] float FontSizeMin() const { return sizeMin_; }
    void SetFontSizeMin(float size);
    [[nodiscard]] float FontSizeMax() const { return sizeMax_; }
    void SetFontSizeMax(float size);
    /// The size of the last layout (the auto size when auto-sizing).
    [[nodiscard]] float ComputedFontSize() const { return computedSize_; }

    /// FontStyle flags.
    [[nodiscard]] int Style() const { return style_; }
    void SetStyle(int flags);
    /// 400 regular, 700 bold; 600 and above draw bold.
    [[nodiscard]] int Weight() const { return weight_; }
    void SetWeight(int weight);
    [[nodiscard]] TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    [[nodiscard]] std::string AlignmentName() const { return std::string(TextAnchorName(alignment_)); }
    /// Unknown names log an error and change nothing.
    void SetAlignmentName(const std::string& name);
    /// Left, top, right, bottom.
    [[nodiscard]] const glm::vec4& Margin() const { return margin_; }
    void SetMargin(const glm::vec4& margin);
    /// Extra space between lines, in hundredths of the font size.
    [[nodiscard]] float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    [[nodiscard]] bool RichText() const { return richText_; }
    void SetRichText(bool on);
    [[nodiscard]] bool WordWrapping() const { return wrap_; }
    void SetWordWrapping(bool on);

    /// Width of the text on one line (plus margins), and height when wrapped at the current width.
    [[nodiscard]] float PreferredWidth();
    [[nodiscard]] float PreferredHeight();

    [[nodiscard]] std::shared_ptr<Texture> MainTexture() const override;
    void Populate(const RectTransform& rect, UiQuads& out) override;
    void CalculateLayout(int axis, float& min, float& preferred, float& flexible) override;
    /// The placed characters of the last draw or Refresh.
    [[nodiscard]] const TextLayout& Layout() const { return layout_; }
    /// Lays the text out now in its element (what drawing does first), without drawing.
    void Refresh();

private:
    void Changed() { dirty_ = true; }
    [[nodiscard]] TextSettings Settings() const;
    void EnsureParsed();
    void Arrange(const RectTransform& rect);
    [[nodiscard]] float RenderScale() const;

    std::string text_;
    std::string fontName_;
    std::shared_ptr<Font> font_;
    bool fontResolved_ = false;
    float fontSize_ = 24.0f;
    bool autoSize_ = false;
    float sizeMin_ = 18.0f;
    float sizeMax_ = 72.0f;
    float computedSize_ = 24.0f;
    int style_ = kFontStyleNormal;
    int weight_ = 400;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    glm::vec4 margin_{0.0f};
    float lineSpacing_ = 0.0f;
    bool richText_ = true;
    bool wrap_ = true;

    TextLayout layout_;
    bool dirty_ = true;      // text or settings changed: parse again
    bool arranged_ = false;  // layout_ holds an arrangement for arrangedArea_
    Rect arrangedArea_;
    glm::vec4 parsedColor_{-1.0f};
};

}  // namespace engine
