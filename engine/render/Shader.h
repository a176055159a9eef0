#pragma once
// The built-in shaders, addressed by name:
//   "Lit"     colour "_BaseColor" times texture "_BaseMap", lit by the directional light and ambient
//   "Unlit"   colour "_BaseColor" times texture "_BaseMap"
//   "Sprite"  colour "_Color" times texture "_MainTex" times vertex colour, alpha-blended (sprites, UI)
//   "Skybox"  a vertical gradient "_SkyColor" / "_HorizonColor" / "_GroundColor" behind everything
// "Lit" also darkens what the sun's shadow map hides from the light, where the render system drew one.
// A shader is a description that exists without a GL context; the graphics device compiles it
// when first drawn.

#include <glm/glm.hpp>

#include <span>
#include <string_view>

namespace engine {

enum class ShaderPropertyType { Color, Texture, Float };

struct ShaderProperty {
    std::string_view name;
    ShaderPropertyType type;
    glm::vec4 defaultValue{1.0f};
};

/// Draw order buckets: lower first. From kTransparentQueue on, blended and sorted back to front.
inline constexpr int kGeometryQueue = 2000;
inline constexpr int kTransparentQueue = 3000;
/// A material float: above 0, a blended material adds its colour instead of covering (glows, sparks).
inline constexpr std::string_view kAdditiveBlend = "_Additive";

enum class ShaderKind { Lit, Unlit, Sprite, Skybox, ShadowCaster };

class Shader {
public:
    /// The built-in shader of that name, or null (callers decide how to report it).
    static const Shader* Find(std::string_view name);
    /// The shader new renderers get ("Lit").
    static const Shader& Default();
    /// The depth-only shader of the sun's shadow map; no material names it.
    static const Shader& ShadowCaster();
    /// The twin that draws many copies of a mesh at once (model matrix and colour per copy), for
    /// the lit, unlit and shadow-caster shaders; null for the others.
    static const Shader* Instanced(const Shader& shader);

    [[nodiscard]] std::string_view Name() const { return name_; }
    [[nodiscard]] ShaderKind Kind() const { return kind_; }
    [[nodiscard]] std::span<const ShaderProperty> Properties() const { return properties_; }
    [[nodiscard]] const ShaderProperty* FindProperty(std::string_view name) const;
    /// The property the draw takes its colour from, and its texture ("" when it has none).
    [[nodiscard]] std::string_view MainColorName() const { return mainColor_; }
    [[nodiscard]] std::string_view MainTextureName() const { return mainTexture_; }
    [[nodiscard]] int RenderQueue() const { return renderQueue_; }
    [[nodiscard]] const char* VertexSource() const { return vertexSource_; }
    [[nodiscard]] const char* FragmentSource() const { return fragmentSource_; }

    constexpr Shader(std::string_view name, ShaderKind kind, std::span<const ShaderProperty> properties,
                     std::string_view mainColor, std::string_view mainTexture, int renderQueue,
                     const char* vertexSource, const char* fragmentSource)
        : name_(name),
          kind_(kind),
          properties_(properties),
          mainColor_(mainColor),
          mainTexture_(mainTexture),
          renderQueue_(renderQueue),
          vertexSource_(vertexSource),
          fragmentSource_(fragmentSource) {}
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    std::string_view name_;
    ShaderKind kind_;
    std::span<const ShaderProperty> properties_;
    std::string_view mainColor_;
    std::string_view mainTexture_;
    int renderQueue_;
    const char* vertexSource_;
    const char* fragmentSource_;
};

}  // namespace engine
