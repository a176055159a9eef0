/*
 * Turns a UTF-8 string with optional markup into styled characters, breaks them into lines and
 * places them in a rectangle. Parse comes first and fills chars_, which the other steps read
 * without changing. Measure, Fits and Arrange each break the lines again for the size they are
 * given, so Lines() describes the last such call, which after a size search need not be the size
 * returned. Arrange alone writes placed_.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Decodes the code point at i, which must be below s.size(), and moves i past it. For 0xC3 0xA9
// the lead byte announces one more byte, so the code is 0x03 shifted by 6 plus 0x29, or 0xE9.
// Every path advances i by at least one, so the loop in Parse ends.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return U'\uFFFD';
    }
    char32_t code = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // The byte that breaks the sequence is not consumed, as it may start the next character,
        // such as an ASCII letter after a lone lead byte.
        if ((c & 0xC0) != 0x80) {
            i += static_cast<size_t>(k);
            return U'\uFFFD';
        }
        code = (code << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return code;
}

bool ParseHex(std::string_view hex, glm::vec4& out) {
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    unsigned value = 0;
    if (std::from_chars(hex.data(), hex.data() + hex.size(), value, 16).ptr != hex.data() + hex.size())
        return false;
    // Six digits get an opaque alpha: FF8000 becomes FF8000FF, then 255, 128, 0 and 255 are
    // divided by 255.
    if (hex.size() == 6)
        value = (value << 8) | 0xFF;
    out = glm::vec4((value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF) / 255.0f;
    return true;
}

bool ParseColor(std::string_view v, glm::vec4& out) {
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2)
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#')
        return ParseHex(v.substr(1), out);
    struct Named {
        std::string_view name;
        glm::vec4 color;
    };
    static const Named kNamed[] = {{"red", {1, 0, 0, 1}},          {"green", {0, 1, 0, 1}},
                                   {"blue", {0, 0, 1, 1}},         {"white", {1, 1, 1, 1}},
                                   {"black", {0, 0, 0, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
                                   {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const Named& n : kNamed) {
        if (n.name == v) {
            out = n.color;
            return true;
        }
    }
    return false;
}

bool ParseNumber(std::string_view v, float& out) {
    const auto result = std::from_chars(v.data(), v.data() + v.size(), out);
    return result.ec == std::errc() && result.ptr == v.data() + v.size();
}

}  // namespace

void TextLayout::Parse(std::string_view text, const TextSettings& settings) {
    settings_ = settings;
    chars_.clear();
    colorStack_.clear();
    sizeStack_.clear();
    // Bold and italic are counters, so nested tags close one at a time; a style set in the
    // settings starts at 1 and a closing tag can switch it off.
    int bold = settings.bold ? 1 : 0;
    int italic = settings.italic ? 1 : 0;
    glm::vec4 color = settings.color;
    float absolute = 0.0f, relative = 1.0f;
    size_t i = 0;
    while (i < text.size()) {
        if (settings.richText && text[i] == '<') {
            // The tag runs to the nearest closing bracket. An unknown one gives up just its
            // opening bracket as a character, and scanning resumes right after it, so a real tag
            // further inside is still found.
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    bold = std::max(0, bold - 1);
                } else if (tag == "i") {
                    ++italic;
                } else if (tag == "/i") {
                    italic = std::max(0, italic - 1);
                } else if (tag.starts_with("color=")) {
                    glm::vec4 c;
                    known = ParseColor(tag.substr(6), c);
                    if (known) {
                        colorStack_.push_back(color);
                        // The tag's alpha is scaled by the settings' alpha, not by that of an
                        // enclosing tag: 0.5 in a text of alpha 0.5 gives 0.25, nested or not.
                        color = glm::vec4(glm::vec3(c), c.a * settings.color.a);
                    }
                } else if (tag == "/color") {
                    if (!colorStack_.empty()) {
                        color = colorStack_.back();
                        colorStack_.pop_back();
                    }
                } else if (tag.starts_with("size=")) {
                    std::string_view v = tag.substr(5);
                    const bool percent = !v.empty() && v.back() == '%';
                    float n = 0.0f;
                    known = ParseNumber(percent ? v.substr(0, v.size() - 1) : v, n) && n > 0.0f;
                    if (known) {
                        sizeStack_.emplace_back(absolute, relative);
                        if (percent) {
                            // A percentage scales whichever size is in force: 50% inside an
                            // absolute 40 gives 20, while 50% inside another 50% leaves a relative
                            // 0.25, which SizeOf resolves against the base size.
                            if (absolute > 0.0f)
                                absolute *= n / 100.0f;
                            else
                                relative *= n / 100.0f;
                        } else {
                            absolute = n;
                        }
                    }
                } else if (tag == "/size") {
                    if (!sizeStack_.empty()) {
                        std::tie(absolute, relative) = sizeStack_.back();
                        sizeStack_.pop_back();
                    }
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const char32_t code = NextCodePoint(text, i);
        // Dropping the carriage return makes a CR LF pair one line break.
        if (code == U'\r')
            continue;
        chars_.push_back({code, bold > 0, italic > 0, color, absolute, relative});
    }
}

bool TextLayout::BreakLines(const Font& font, float size, float maxWidth) {
    lines_.clear();
    const bool wrap = settings_.wrap && maxWidth > 0.0f;
    constexpr size_t kNone = static_cast<size_t>(-1);
    auto advance = [&](size_t k) {
        return font.Advance(chars_[k].code, SizeOf(chars_[k], size), chars_[k].bold);
    };
    auto push = [&](size_t b, size_t e) {
        // Trailing spaces stay in the range but not in the width, so they do not shift centred or
        // right-aligned text.
        size_t last = e;
        while (last > b && chars_[last - 1].code == U' ') --last;
        float width = 0.0f, biggest = 0.0f;
        for (size_t k = b; k < last; ++k) width += advance(k);
        // Trailing spaces do count towards the line's size, and a line with no characters takes
        // the base size, so a blank line keeps its height.
        for (size_t k = b; k < e; ++k) biggest = std::max(biggest, SizeOf(chars_[k], size));
        lines_.push_back({b, e, width, biggest > 0.0f ? biggest : size});
    };
    bool whole = true;
    size_t start = 0;
    size_t lastSpace = kNone;
    float x = 0.0f;
    for (size_t i = 0; i < chars_.size(); ++i) {
        const char32_t code = chars_[i].code;
        if (code == U'\n') {
            push(start, i);
            start = i + 1;
            x = 0.0f;
            lastSpace = kNone;
            continue;
        }
        const float a = advance(i);
        // A space never triggers a break. Requiring i > start puts at least one character on a
        // line however narrow the area, and the tolerance keeps rounding from breaking a text that
        // fits exactly.
        if (wrap && code != U' ' && i > start && x + a > maxWidth + 1e-3f) {
            // The space at the break belongs to neither line. With advances of 10 and a width of
            // 45, "ab cde" overflows at d: the first line is "ab", and x restarts at 10 for the c
            // already passed.
            if (lastSpace != kNone && lastSpace >= start) {
                push(start, lastSpace);
                start = lastSpace + 1;
                x = 0.0f;
                for (size_t k = start; k < i; ++k) x += advance(k);
            } else {
                push(start, i);
                start = i;
                x = 0.0f;
                whole = false;
            }
            lastSpace = kNone;
        }
        if (code == U' ')
            lastSpace = i;
        x += a;
    }
    // The last line is pushed even when empty, so an empty text has one line and a final newline
    // adds a blank one.
    push(start, chars_.size());
    return whole;
}

float TextLayout::LineAdvance(const Font& font, const Line& line) const {
    return font.LineHeight(line.size) + settings_.lineSpacing * line.size / 100.0f;
}

glm::vec2 TextLayout::Measure(const Font& font, float size, float maxWidth) {
    BreakLines(font, size, maxWidth);
    glm::vec2 extent(0.0f);
    for (size_t k = 0; k < lines_.size(); ++k) {
        extent.x = std::max(extent.x, lines_[k].width);
        extent.y += k + 1 < lines_.size() ? LineAdvance(font, lines_[k]) : font.LineHeight(lines_[k].size);
    }
    return extent;
}

bool TextLayout::Fits(const Font& font, float size, glm::vec2 area) {
    const bool whole = BreakLines(font, size, area.x);
    if (!whole)
        return false;
    float height = 0.0f, width = 0.0f;
    for (size_t k = 0; k < lines_.size(); ++k) {
        width = std::max(width, lines_[k].width);
        height += k + 1 < lines_.size() ? LineAdvance(font, lines_[k]) : font.LineHeight(lines_[k].size);
    }
    // The width still has to be tested, since with wrapping off BreakLines reports no broken word
    // however long the line is.
    return height <= area.y + 1e-3f && width <= area.x + 1e-3f;
}

float TextLayout::LargestFittingSize(const Font& font, float minSize, float maxSize, glm::vec2 area) {
    int lo = static_cast<int>(std::ceil(minSize));
    int hi = static_cast<int>(std::floor(maxSize));
    // No whole number lies in the range: 12.2 to 12.8 gives 13 and 12, so the search is skipped.
    if (hi < lo)
        return minSize;
    if (!Fits(font, static_cast<float>(lo), area))
        return static_cast<float>(lo);
    // Fitting shrinks as the size grows, so a binary search finds the edge.
    while (lo < hi) {
        // Rounding up keeps the loop moving: for 4 and 5 it tries 5, whereas rounding down would
        // retry 4 for ever once it fits.
        const int mid = (lo + hi + 1) / 2;
        if (Fits(font, static_cast<float>(mid), area))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

void TextLayout::Arrange(const Font& font, float size, const Rect& area) {
    BreakLines(font, size, area.width);
    placed_.clear();
    float total = 0.0f;
    for (size_t k = 0; k < lines_.size(); ++k)
        total += k + 1 < lines_.size() ? LineAdvance(font, lines_[k]) : font.LineHeight(lines_[k].size);
    const float h = HorizontalFraction(settings_.alignment);
    const float v = VerticalFractionFromTop(settings_.alignment);
    // y points up and lines go down from top. With an area height of 100 at y 0, a total of 40 and
    // v at 0.5, top is 70 and the text spans 70 to 30.
    float top = area.y + area.height - (area.height - total) * v;
    for (const Line& line : lines_) {
        // The line box is a line height tall; the baseline sits under the ascender, with the
        // box's slack (line gap) split above and below.
        const float gap = font.LineHeight(line.size) - (font.Ascender(line.size) - font.Descender(line.size));
        const float baseline = top - gap * 0.5f - font.Ascender(line.size);
        float x = area.x + (area.width - line.width) * h;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars_[k];
            const float s = SizeOf(c, size);
            if (c.code != U' ')
                placed_.push_back({c.code, c.bold, c.italic, c.color, s, {x, baseline}});
            x += font.Advance(c.code, s, c.bold);
        }
        top -= LineAdvance(font, line);
    }
}

}  // namespace engine
