#pragma once
// A typeface read with FreeType: a regular face and, when the font ships one, a bold face
// (otherwise bold is made by thickening the outlines). Layout measures with the faces'
// unhinted advances scaled to the size, so a text measures the same at every size and
// screen scale. Glyphs are rasterised on first use, per pixel size, into one growing atlas
// texture per font: white, with the coverage in alpha, for the "Sprite" shader to tint.

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct GlyphImage {
    /// Bottom-left pixel in the atlas and size in pixels (0 x 0 for blanks such as spaces).
    glm::ivec2 atlasPosition{0};
    glm::ivec2 size{0};
    /// From the pen position on the baseline to the image's left edge and top edge, in pixels.
    glm::vec2 bearing{0.0f};
};

class Font {
public:
    /// A font from the bytes of TrueType/OpenType files; `bold` may be empty. Bytes that are no
    /// font: logs an error and returns null.
    static std::shared_ptr<Font> FromBytes(std::string name, std::vector<std::uint8_t> regular,
                                           std::vector<std::uint8_t> bold = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] bool HasBoldFace() const { return bold_ != nullptr; }

    /// How far the pen moves after `code` at `size` (layout units per em).
    [[nodiscard]] float Advance(char32_t code, float size, bool bold) const;
    /// Above the baseline (positive) and below it (negative).
    [[nodiscard]] float Ascender(float size) const { return ascender_ * size; }
    [[nodiscard]] float Descender(float size) const { return descender_ * size; }
    /// Baseline to baseline.
    [[nodiscard]] float LineHeight(float size) const { return lineHeight_ * size; }

    /// The glyph at `pixelSize` (1..256), rasterised into the atlas on first use.
    const GlyphImage& Glyph(char32_t code, int pixelSize, bool bold);
    /// The atlas; it may grow (and its pixels change) whenever a new glyph is rasterised.
    [[nodiscard]] const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

private:
    struct Face;
    Font() = default;
    bool Place(glm::ivec2 size, glm::ivec2& at);
    void Grow();

    std::string name_;
    void* library_ = nullptr;  // FT_Library
    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;  // per em
    mutable std::unordered_map<std::uint64_t, float> advances_;      // per em
    std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
    std::shared_ptr<Texture> atlas_;
    glm::ivec2 cursor_{1, 1};
    int shelfHeight_ = 0;
};

}  // namespace engine
