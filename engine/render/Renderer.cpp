/*
 * Lists a renderer with the world's RenderSystem while enabled, and turns its mesh's local box
 * into the world box used for culling.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Renderer::SetMaterials(std::vector<Material> materials) {
    materials_ = std::move(materials);
    // GetMaterial calls front(), so the list must never be empty.
    if (materials_.empty())
        materials_.emplace_back();
}

Bounds Renderer::WorldBounds() const {
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    const Mesh* mesh = DrawnMesh();
    if (mesh == nullptr)
        return {glm::vec3(m[3]), glm::vec3(0.0f)};
    const Bounds& local = mesh->GetBounds();
    // The world box of a transformed box: centre moves, half-sizes add up by absolute axes.
    const glm::vec3 center = glm::vec3(m * glm::vec4(local.center, 1.0f));
    glm::vec3 extents(0.0f);
    // Turned 90 degrees about z, half-sizes (2, 1, 0) give (0, 2, 0) + (1, 0, 0) = (1, 2, 0);
    // without abs the negative axis would shrink the box.
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(glm::vec3(m[axis])) * local.extents[axis];
    return {center, extents};
}

void Renderer::OnEnable() {
    if (auto* system = GetWorld().FindModule<RenderSystem>())
        system->Add(*this);
}

void Renderer::OnDisable() {
    if (system_ != nullptr)
        system_->Remove(*this);
}

}  // namespace engine
