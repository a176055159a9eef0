/*
 * Turns the edges of the navigation meshes into one renderable mesh of thin bars. Refresh, run at
 * each late update, compares one stamp per mesh with those kept from the last rebuild and stops
 * there when they match. Otherwise it gathers the edges as point pairs, and MakeLines makes a box
 * of each for the renderer found or added in Awake.
 */
#include "engine/nav/NavMeshDebugView.h"

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

void NavMeshDebugView::Awake() {
    renderer_ = Owner().GetComponent<MeshRenderer>();
    if (renderer_ == nullptr)
        renderer_ = &Owner().AddComponent<MeshRenderer>();
}

std::shared_ptr<Mesh> NavMeshDebugView::MakeLines(const std::vector<glm::vec3>& segments, float width,
                                                  float lift) {
    NavGeometry bars;
    for (size_t i = 0; i + 1 < segments.size(); i += 2) {
        const glm::vec3 a = segments[i] + glm::vec3(0.0f, lift, 0.0f);
        const glm::vec3 b = segments[i + 1] + glm::vec3(0.0f, lift, 0.0f);
        const float length = glm::distance(a, b);
        // The negated test also skips a length that is not a number; a zero length would break the
        // division below.
        if (!(length > 1e-5f))
            continue;
        const glm::vec3 forward = (b - a) / length;
        // A nearly vertical edge is almost parallel to Y, and their cross product would be too
        // short to normalize, so Z takes its place.
        const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::normalize(glm::cross(up, forward));
        glm::mat4 m(glm::mat3(right, glm::cross(forward, right), forward));
        m[3] = glm::vec4((a + b) * 0.5f, 1.0f);
        // The added width is half a thickness at each end, so bars overlap where edges meet: a 2 m
        // edge at width 0.04 gives a 2.04 m bar.
        bars.AddBox(glm::vec3(0.0f), glm::vec3(width, width, length + width), m);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("NavMesh lines");
    mesh->SetVertices(std::move(bars.vertices));
    mesh->SetTriangles(std::vector<std::uint32_t>(bars.indices.begin(), bars.indices.end()));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void NavMeshDebugView::Refresh() {
    if (renderer_ == nullptr)
        return;
    const NavigationSystem* system = GetWorld().FindModule<NavigationSystem>();
    std::vector<std::uint64_t> versions;
    if (system != nullptr) {
        for (const NavMesh* mesh : system->Meshes())
            versions.push_back(mesh->Version() ^ (mesh->Generation() << 40));
    }
    if (versions == seen_ && renderer_->GetMesh() != nullptr)
        return;
    seen_ = std::move(versions);
    std::vector<glm::vec3> segments;
    if (system != nullptr) {
        for (const NavMesh* mesh : system->Meshes()) mesh->CollectEdges(segments);
    }
    edgeCount_ = segments.size() / 2;
    renderer_->SetMesh(MakeLines(segments, lineWidth, lift));
    Material material;
    material.SetShader("Unlit");
    material.SetColor(color);
    renderer_->SetMaterials({material});
}

}  // namespace engine
