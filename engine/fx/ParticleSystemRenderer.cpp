/*
 * Turns the live particles of a ParticleSystem into one mesh of quads that face the camera.
 * Enabling the renderer registers it with the world's FxSystem, and disabling or destroying it
 * takes it out again. Rebuild reads the particles, fills the vertex and index buffers and swaps
 * them into the mesh. The quad count it leaves behind decides whether DrawnMesh offers a mesh at
 * all.
 */
#include "engine/fx/ParticleSystemRenderer.h"

#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

ParticleSystemRenderer::ParticleSystemRenderer() {
    GetMaterial().SetShader("Sprite");
    mesh_.SetName("Particles");
}

ParticleSystemRenderer::~ParticleSystemRenderer() {
    // OnDisable sets fx_ to null, so this only acts on a renderer destroyed while still
    // registered.
    if (fx_ != nullptr)
        fx_->Remove(*this);
}

bool ParticleSystemRenderer::Additive() const {
    // The blend mode lives in the material alone; a value above zero counts as additive.
    return GetMaterial().GetFloat(kAdditiveBlend) > 0.0f;
}

void ParticleSystemRenderer::SetAdditive(bool additive) {
    for (Material& m : Materials()) m.SetFloat(kAdditiveBlend, additive ? 1.0f : 0.0f);
}

void ParticleSystemRenderer::OnEnable() {
    Renderer::OnEnable();
    fx_ = GetWorld().FindModule<FxSystem>();
    if (fx_ != nullptr) {
        fx_->Add(*this);
        if (GetMaterial().MainTexture() == nullptr)
            GetMaterial().SetMainTexture(fx_->SoftDot());
    }
}

void ParticleSystemRenderer::OnDisable() {
    if (fx_ != nullptr)
        fx_->Remove(*this);
    fx_ = nullptr;
    Renderer::OnDisable();
}

void ParticleSystemRenderer::Rebuild(const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
    // Looked up again whenever the handle is empty, so the system may be added after this
    // renderer.
    if (system_.Get() == nullptr)
        system_ = Owner().GetComponent<ParticleSystem>();
    const ParticleSystem* system = system_.Get();
    const size_t count = system != nullptr ? system->ParticleCount() : 0;
    // An empty system is still processed once after showing quads, which empties the mesh and
    // brings quads_ down to 0.
    if (count == 0 && quads_ == 0)
        return;
    // Room for the system's most particles in both buffer sets (the mesh holds the other between
    // frames), so that a pooled effect played again allocates nothing.
    const size_t most =
        std::max(count, system != nullptr ? static_cast<size_t>(std::max(system->maxParticles, 0)) : 0);
    if (vertices_.capacity() < most * 4) {
        vertices_.reserve(most * 4);
        uvs_.reserve(most * 4);
        colors_.reserve(most * 4);
        indices_.reserve(most * 6);
    }
    vertices_.resize(count * 4);
    uvs_.resize(count * 4);
    colors_.resize(count * 4);
    indices_.resize(count * 6);
    // Quads are built in world space, then brought into this object's space, which the draw uses.
    const Transform& t = GetTransform();
    const glm::mat4 toLocal = t.WorldToLocalMatrix();
    // Particles simulated in local space go to world space first, because the camera axes added to
    // them below are world axes.
    const glm::mat4 fromSystem = system != nullptr && system->simulationSpace == ParticleSpace::Local
                                     ? t.LocalToWorldMatrix()
                                     : glm::mat4(1.0f);
    const glm::vec3 right = glm::normalize(cameraRight);
    const glm::vec3 up = glm::normalize(cameraUp);
    size_t q = 0;
    for (const Particle& p : system != nullptr ? system->Particles() : std::span<const Particle>()) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // The size runs linearly from p.size to p.size * endSizeMultiplier. With size 2,
        // multiplier 0.5 and life 0.5, half is 0.5 * 2 * 0.75 = 0.75.
        const float half = 0.5f * p.size * (1.0f + (system->endSizeMultiplier - 1.0f) * life);
        const glm::vec4 color = glm::mix(p.color, system->endColor, life);
        const glm::vec3 centre = glm::vec3(fromSystem * glm::vec4(p.position, 1.0f));
        const glm::vec3 r = right * half;
        const glm::vec3 u = up * half;
        const glm::vec3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Four vertices per quad: quad 1 starts at vertex 4, so its triangles are 4, 6, 5 and 4,
        // 7, 6.
        const auto base = static_cast<std::uint32_t>(q * 4);
        for (int c = 0; c < 4; ++c) {
            vertices_[q * 4 + c] = glm::vec3(toLocal * glm::vec4(corners[c], 1.0f));
            uvs_[q * 4 + c] = uv[c];
            colors_[q * 4 + c] = color;
        }
        // Wound to face the camera.
        const std::uint32_t tri[6] = {base, base + 2, base + 1, base, base + 3, base + 2};
        std::copy(tri, tri + 6, indices_.begin() + static_cast<std::ptrdiff_t>(q * 6));
        ++q;
    }
    mesh_.SwapGeometry(vertices_, uvs_, colors_, indices_);
    quads_ = count;
}

}  // namespace engine
