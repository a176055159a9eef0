#pragma once
// Text in the world: one line of plain text laid out in the object's XY plane, centred on its
// origin and facing -Z (as a sprite), drawn from the font's atlas with the "Sprite" shader,
// alpha-blended and tinted by its colour. Fonts come from the UI system's font library; without
// one (a headless world) the text is kept and nothing is drawn.
//
// The glyph quads are rebuilt when the text changes and when the font's atlas has grown since
// (which moves every texture coordinate), so a text that stays the same costs nothing a frame.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextMesh final : public Renderer {
public:
    /// Glyphs are rasterised at this many pixels per em, whatever the size in the world.
    static constexpr int kPixelsPerEm = 48;

    TextMesh();

    [[nodiscard]] const Mesh* DrawnMesh() const override {
        return mesh_.Vertices().empty() ? nullptr : &mesh_;
    }

    [[nodiscard]] const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    /// A font of the library by name; empty: the default font.
    [[nodiscard]] const std::string& FontName() const { return fontName_; }
    void SetFontName(const std::string& name);
    /// World units per em.
    [[nodiscard]] float CharacterSize() const { return characterSize_; }
    void SetCharacterSize(float size);

    /// Draws the font's bold face (or thickened outlines).
    [[nodiscard]] bool Bold() const { return bold_; }
    void SetBold(bool bold);

    [[nodiscard]] glm::vec4 Color() const { return GetMaterial().Color(); }
    void SetColor(const glm::vec4& color) { GetMaterial().SetColor(color); }

    /// Width and height of the laid-out line in world units (0 x 0 without a font).
    [[nodiscard]] glm::vec2 Size() const { return size_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Rebuild();
    [[nodiscard]] std::shared_ptr<Font> ResolveFont();

    std::string text_;
    std::string fontName_;
    float characterSize_ = 1.0f;
    bool bold_ = false;
    std::shared_ptr<Font> font_;
    bool fontResolved_ = false;
    bool awake_ = false;
    Mesh mesh_;
    glm::vec2 size_{0.0f};
    glm::ivec2 builtAtlasSize_{0};
    struct Scratch {
        std::vector<glm::vec3> vertices;
        std::vector<glm::vec2> uvs;
        std::vector<glm::vec4> colors;
        std::vector<std::uint32_t> indices;
        TextLayout layout;
    };
    Scratch scratch_;
};

}  // namespace engine
