/*
 * Builds a mesh of glyph quads for a text and hands it to the renderer. Setters that affect the
 * shape store their value and call Rebuild, which does nothing until Awake has run, then resolves
 * the font, lays the text out, rasterises the glyphs and swaps the new buffers into mesh_.
 * LateUpdate compares the atlas size with the one the quads were built for and rebuilds on a
 * difference.
 */
#include "engine/ui/TextMesh.h"

#include "engine/scene/World.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <vector>

namespace engine {

TextMesh::TextMesh() {
    GetMaterial().SetShader(*Shader::Find("Sprite"));
}

void TextMesh::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    Rebuild();
}

void TextMesh::SetFontName(const std::string& name) {
    fontName_ = name;
    // Dropping the font and the flag makes the next ResolveFont look the new name up.
    font_.reset();
    fontResolved_ = false;
    Rebuild();
}

void TextMesh::SetCharacterSize(float size) {
    characterSize_ = size;
    Rebuild();
}

void TextMesh::SetBold(bool bold) {
    bold_ = bold;
    Rebuild();
}

void TextMesh::Awake() {
    awake_ = true;
    Rebuild();
}

void TextMesh::LateUpdate() {
    if (font_ != nullptr && font_->Atlas() != nullptr &&
        glm::ivec2(font_->Atlas()->Width(), font_->Atlas()->Height()) != builtAtlasSize_)
        Rebuild();
}

std::shared_ptr<Font> TextMesh::ResolveFont() {
    // The flag is set once a UI system is found, even if it returns no font. Without a UI system
    // it stays false, so a later Rebuild tries again.
    if (!fontResolved_) {
        if (UiSystem* ui = GetWorld().FindModule<UiSystem>()) {
            fontResolved_ = true;
            font_ = fontName_.empty() ? ui->Fonts().Default() : ui->Fonts().Get(fontName_);
        }
    }
    return font_;
}

void TextMesh::Rebuild() {
    // Fields set while a template is read wait for the object: the font comes from its world.
    if (!awake_)
        return;
    // The buffers the mesh gave back at the last swap: a pooled text rebuilt with a new number
    // allocates nothing once they are large enough.
    std::vector<glm::vec3>& vertices = scratch_.vertices;
    std::vector<glm::vec2>& uvs = scratch_.uvs;
    std::vector<glm::vec4>& colors = scratch_.colors;
    std::vector<std::uint32_t>& indices = scratch_.indices;
    vertices.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    size_ = glm::vec2(0.0f);
    std::shared_ptr<Font> font = ResolveFont();
    if (font != nullptr && !text_.empty() && characterSize_ > 0.0f) {
        TextSettings settings;
        settings.richText = false;
        settings.wrap = false;
        settings.bold = bold_;
        settings.alignment = TextAnchor::MiddleCenter;
        TextLayout& layout = scratch_.layout;
        layout.Parse(text_, settings);
        size_ = layout.Measure(*font, characterSize_, 0.0f);
        // A rectangle of the measured size around the origin centres the text there.
        layout.Arrange(*font, characterSize_, Rect{-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y});
        // Pixels per world unit of the rasterised glyphs.
        const float scale = static_cast<float>(kPixelsPerEm) / characterSize_;
        // Rasterise first: a new glyph may grow the atlas, which moves every texture coordinate.
        for (const TextLayout::Placed& g : layout.Glyphs()) (void)font->Glyph(g.code, kPixelsPerEm, g.bold);
        // Read after the loop above, so the size and the coordinates belong to the atlas as it is
        // with these glyphs in it.
        const Texture& atlas = *font->Atlas();
        builtAtlasSize_ = {atlas.Width(), atlas.Height()};
        const glm::vec2 texel(1.0f / static_cast<float>(atlas.Width()),
                              1.0f / static_cast<float>(atlas.Height()));
        for (const TextLayout::Placed& g : layout.Glyphs()) {
            const GlyphImage& image = font->Glyph(g.code, kPixelsPerEm, g.bold);
            if (image.size.x == 0 || image.size.y == 0)
                continue;
            // Bearings and sizes are in pixels, hence the division. At character size 2 the scale
            // is 24: a glyph 24 pixels high with a bearing of 18 spans from 0.25 below the
            // baseline to 0.75 above.
            const glm::vec2 min(g.pen.x + image.bearing.x / scale,
                                g.pen.y + (image.bearing.y - static_cast<float>(image.size.y)) / scale);
            const glm::vec2 max = min + glm::vec2(image.size) / scale;
            const glm::vec2 uv0 = glm::vec2(image.atlasPosition) * texel;
            const glm::vec2 uv1 = glm::vec2(image.atlasPosition + image.size) * texel;
            const auto first = static_cast<std::uint32_t>(vertices.size());
            vertices.insert(vertices.end(),
                            {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}});
            uvs.insert(uvs.end(), {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}});
            // White leaves the tint to the material, so SetColor needs no rebuild.
            colors.insert(colors.end(), 4, glm::vec4(1.0f));
            // Seen from -Z these corners run clockwise, as a sprite's.
            indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
        }
        GetMaterial().SetMainTexture(font->Atlas());
    }
    // Runs for an empty text or a missing font too, which empties the mesh and makes DrawnMesh
    // return null.
    mesh_.SwapGeometry(vertices, uvs, colors, indices);
    mesh_.RecalculateBounds();
}

}  // namespace engine
