#pragma once
// Draws the particles of the system on the same object as camera-facing quads, all in one mesh
// and one draw, blended with the transparent objects ("Sprite" shader: alpha, or additive when
// `additive` is set), sorted among them by the system's centre.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class FxSystem;
class ParticleSystem;

class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    [[nodiscard]] const Mesh* DrawnMesh() const override { return quads_ > 0 ? &mesh_ : nullptr; }
    [[nodiscard]] bool Additive() const;
    void SetAdditive(bool additive);
    /// Quads in the last rebuild.
    [[nodiscard]] size_t QuadCount() const { return quads_; }

    /// Rebuilds the quads facing a camera with these world axes.
    void Rebuild(const glm::vec3& cameraRight, const glm::vec3& cameraUp);

    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<ParticleSystem> system_;
    Mesh mesh_;
    size_t quads_ = 0;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint32_t> indices_;
    FxSystem* fx_ = nullptr;
};

}  // namespace engine
