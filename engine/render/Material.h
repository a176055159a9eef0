#pragma once
// A shader with its property values. Renderers own their materials (one instance each), so a
// change to one renderer's material never shows on another. Values are kept by name whatever
// the shader, so swapping the shader keeps what the new shader also reads.

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Material {
public:
    explicit Material(const Shader& shader = Shader::Default()) : shader_(&shader) {}

    [[nodiscard]] const Shader& GetShader() const { return *shader_; }
    void SetShader(const Shader& shader) { shader_ = &shader; }
    /// Swaps to the built-in shader of that name; an unknown name logs an error, keeps the
    /// current shader and returns false.
    bool SetShader(std::string_view name);

    /// True when the shader declares the property.
    [[nodiscard]] bool HasProperty(std::string_view name) const {
        return shader_->FindProperty(name) != nullptr;
    }

    /// A colour set under `name`, else the shader's default for it, else white.
    [[nodiscard]] glm::vec4 GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const glm::vec4& color);
    /// The shader's main colour ("_BaseColor" or "_Color").
    [[nodiscard]] glm::vec4 Color() const { return GetColor(shader_->MainColorName()); }
    void SetColor(const glm::vec4& color) { SetColor(shader_->MainColorName(), color); }

    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    /// The texture set under `name`, or null.
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// The texture of the shader's main texture property ("_BaseMap" or "_MainTex"), or null.
    [[nodiscard]] std::shared_ptr<Texture> MainTexture() const {
        return GetTexture(shader_->MainTextureName());
    }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture(shader_->MainTextureName(), std::move(texture));
    }
    /// The texture properties the shader declares, in its order.
    [[nodiscard]] std::vector<std::string> GetTexturePropertyNames() const;

    /// The shader's queue unless set; from kTransparentQueue on, drawn blended, back to front.
    [[nodiscard]] int RenderQueue() const {
        return renderQueue_ >= 0 ? renderQueue_ : shader_->RenderQueue();
    }
    /// -1 goes back to the shader's queue.
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    [[nodiscard]] bool IsTransparent() const { return RenderQueue() >= kTransparentQueue; }

private:
    const Shader* shader_;
    std::vector<std::pair<std::string, glm::vec4>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
    int renderQueue_ = -1;
};

}  // namespace engine
