#pragma once
// The base of what an interface element draws (images, texts): a colour, a texture, and quads
// in the element's own space that the UI system batches per canvas. A graphic that is a
// raycast target is what pointers hit.

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class RectTransform;

struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// Quads of one graphic, four vertices each: bottom-left, top-left, top-right, bottom-right.
/// The buffer keeps its capacity from frame to frame.
class UiQuads {
public:
    void Clear() { vertices_.clear(); }
    void Add(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
             float shear = 0.0f);
    void AddCorners(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color);
    [[nodiscard]] const std::vector<UiVertex>& Vertices() const { return vertices_; }
    [[nodiscard]] std::vector<UiVertex>& Vertices() { return vertices_; }

private:
    std::vector<UiVertex> vertices_;
};

class Graphic : public Component {
public:
    [[nodiscard]] const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    /// Alpha alone (the colour's fourth channel).
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget = true;

    /// A material whose shader and colour replace the default "Sprite" drawing; none to clear.
    [[nodiscard]] const std::optional<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::optional<Material> material) { material_ = std::move(material); }

    /// A colour the element's selectable multiplies in (pressed, disabled ...).
    [[nodiscard]] const glm::vec4& Tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }

    /// What the quads sample; null draws white.
    [[nodiscard]] virtual std::shared_ptr<Texture> MainTexture() const = 0;
    /// Appends the quads in the element's own space (pivot at the origin), untinted.
    virtual void Populate(const RectTransform& rect, UiQuads& out) = 0;

    /// The rectangle of this graphic's element.
    [[nodiscard]] RectTransform* GetRectTransform() const;

private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    std::optional<Material> material_;
};

/// Draws its element's graphic once more under it, offset and in a shadow colour.
class Shadow final : public Component {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
};

}  // namespace engine
