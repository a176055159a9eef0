#pragma once
// Lays a text out in lines: rich-text tags, word wrapping, line spacing, nine-way alignment
// and the auto-size search. Pure measurement, no drawing, so layout and tests run without GL.
//
// Tags (with `richText` on): <b> </b>, <i> </i>, <color=#RRGGBB> or <color=#RRGGBBAA> or a
// colour name (red, green, blue, white, black, yellow, grey) </color>, <size=N> (absolute)
// or <size=N%> </size>. Anything else in angle brackets is shown as written.

#include "engine/render/Geometry.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiTypes.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

struct TextSettings {
    bool richText = true;
    bool wrap = true;
    bool bold = false;
    bool italic = false;
    /// Extra space between lines, in hundredths of the font size.
    float lineSpacing = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    glm::vec4 color{1.0f};
};

class TextLayout {
public:
    struct Char {
        char32_t code;
        bool bold, italic;
        glm::vec4 color;
        float absoluteSize;  // > 0: set by a size tag
        float relativeSize;  // used when no absolute size
    };
    struct Line {
        size_t begin, end;  // characters [begin, end)
        float width;        // without trailing spaces
        float size;         // the largest character size
    };
    struct Placed {
        char32_t code;
        bool bold, italic;
        glm::vec4 color;
        float size;
        /// Pen position on the baseline, in the area's space (y up).
        glm::vec2 pen;
    };

    /// Reads the text (tags, UTF-8) into characters; call again when the text or settings change.
    void Parse(std::string_view text, const TextSettings& settings);
    /// Width of the widest line and height of all lines at `size`, wrapping at `maxWidth`
    /// (no wrapping when it is 0 or less or wrapping is off).
    glm::vec2 Measure(const Font& font, float size, float maxWidth);
    /// True when the text fits `area` at `size` with no word broken across lines.
    bool Fits(const Font& font, float size, glm::vec2 area);
    /// The largest whole size in [minSize, maxSize] that fits `area`; minSize when none does.
    float LargestFittingSize(const Font& font, float minSize, float maxSize, glm::vec2 area);
    /// Places every visible character inside `area` (its x, y is the bottom-left corner).
    void Arrange(const Font& font, float size, const Rect& area);

    [[nodiscard]] const std::vector<Char>& Chars() const { return chars_; }
    [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
    [[nodiscard]] const std::vector<Placed>& Glyphs() const { return placed_; }

private:
    [[nodiscard]] float SizeOf(const Char& c, float size) const {
        return c.absoluteSize > 0.0f ? c.absoluteSize : c.relativeSize * size;
    }
    /// Fills lines_; returns false when a word had to be broken.
    bool BreakLines(const Font& font, float size, float maxWidth);
    [[nodiscard]] float LineAdvance(const Font& font, const Line& line) const;

    TextSettings settings_;
    std::vector<Char> chars_;
    std::vector<Line> lines_;
    std::vector<Placed> placed_;
    std::vector<glm::vec4> colorStack_;
    std::vector<std::pair<float, float>> sizeStack_;
};

}  // namespace engine
