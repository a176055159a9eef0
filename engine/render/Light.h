#pragma once
// The directional light of a scene: parallel rays along the object's +Z (forward). The first
// active one in a camera's scene lights what that camera draws (else the active scene's).

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

class RenderSystem;

class Light final : public Component {
public:
    [[nodiscard]] glm::vec4 Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    [[nodiscard]] float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    /// The way the light travels, in world space.
    [[nodiscard]] glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    glm::vec4 color_{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity_ = 1.0f;
    RenderSystem* system_ = nullptr;
    int systemIndex_ = -1;
};

}  // namespace engine
