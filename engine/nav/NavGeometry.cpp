/*
 * Gathers triangles for the navigation build into one vertex list and one index list in world
 * space. Each source notes how many vertices are already there, appends its own, then adds its
 * indices shifted by that count, so sources can be mixed in any order. Winding has to stay
 * outward, because the slope test of the build takes a surface facing down as not walkable. The
 * Collect functions choose objects by layer and leave the triangles to AddMesh or to the physics
 * world.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <array>

namespace engine {
namespace {

bool InMask(const GameObject& object, std::uint32_t layerMask) {
    // The range check comes before the shift, because shifting a 32-bit value by a negative count
    // or by 32 and more is undefined. Layer 5 passes with a mask of 32, which is bit 5 alone.
    const int layer = object.Layer();
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

void AddRenderer(const MeshRenderer& renderer, std::uint32_t layerMask, NavGeometry& into) {
    if (!renderer.IsActiveAndEnabled() || renderer.GetMesh() == nullptr ||
        !InMask(renderer.Owner(), layerMask))
        return;
    into.AddMesh(*renderer.GetMesh(), renderer.Owner().GetTransform().LocalToWorldMatrix());
}

}  // namespace

void NavGeometry::AddMesh(const Mesh& mesh, const glm::mat4& localToWorld) {
    const auto base = static_cast<std::int32_t>(vertices.size());
    for (const glm::vec3& v : mesh.Vertices()) vertices.emplace_back(localToWorld * glm::vec4(v, 1.0f));
    // A mirroring matrix turns the winding over; swapping two corners turns it back.
    const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.Triangles(s);
        // Indices left over after the last full triple are ignored.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            indices.push_back(base + static_cast<std::int32_t>(tris[i]));
            indices.push_back(base + static_cast<std::int32_t>(tris[mirrored ? i + 2 : i + 1]));
            indices.push_back(base + static_cast<std::int32_t>(tris[mirrored ? i + 1 : i + 2]));
        }
    }
}

void NavGeometry::AddBox(const glm::vec3& center, const glm::vec3& size, const glm::mat4& localToWorld) {
    const glm::vec3 h = size * 0.5f;
    const auto base = static_cast<std::int32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is binary 101, so it lies at +x, -y, +z.
        const glm::vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.emplace_back(localToWorld * glm::vec4(center + corner, 1.0f));
    }
    // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z; each face wound outwards.
    static constexpr std::array<std::int32_t, 36> kFaces = {
        2, 6, 7, 2, 7, 3,  // +y
        0, 1, 5, 0, 5, 4,  // -y
        1, 3, 7, 1, 7, 5,  // +x
        0, 4, 6, 0, 6, 2,  // -x
        4, 5, 7, 4, 7, 6,  // +z
        0, 2, 3, 0, 3, 1,  // -z
    };
    const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
    for (size_t i = 0; i < kFaces.size(); i += 3) {
        indices.push_back(base + kFaces[i]);
        indices.push_back(base + kFaces[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + kFaces[mirrored ? i + 1 : i + 2]);
    }
}

void NavGeometry::AddQuad(const glm::vec2& min, const glm::vec2& max, float y) {
    const auto base = static_cast<std::int32_t>(vertices.size());
    vertices.emplace_back(min.x, y, min.y);
    vertices.emplace_back(max.x, y, min.y);
    vertices.emplace_back(max.x, y, max.y);
    vertices.emplace_back(min.x, y, max.y);
    // For a unit quad the first triangle 0, 2, 1 gives (1,0,1) x (1,0,0) = (0,1,0), so it faces
    // up. This holds while `min` is below `max` on both axes; swapping them on one axis turns the
    // quad face down.
    for (std::int32_t i : {0, 2, 1, 0, 3, 2}) indices.push_back(base + i);
}

void NavGeometry::Append(const NavGeometry& other) {
    const auto base = static_cast<std::int32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::int32_t i : other.indices) indices.push_back(base + i);
}

void CollectRenderMeshes(const World& world, std::uint32_t layerMask, NavGeometry& into) {
    for (const MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>())
        AddRenderer(*renderer, layerMask, into);
}

void CollectRenderMeshes(std::span<const GameObject* const> objects, std::uint32_t layerMask,
                         NavGeometry& into) {
    // An object listed together with one of its ancestors is added twice, as nothing here filters
    // repeats.
    for (const GameObject* object : objects) {
        if (object == nullptr)
            continue;
        for (const MeshRenderer* renderer : object->GetComponentsInChildren<MeshRenderer>())
            AddRenderer(*renderer, layerMask, into);
    }
}

void CollectStaticColliders(const World& world, std::uint32_t layerMask, NavGeometry& into) {
    const auto* physics = world.FindModule<PhysicsWorld>();
    if (physics == nullptr)
        return;
    // Filled from empty, so its indices count from 0 and need the shift by `base` below.
    StaticGeometry found;
    physics->CollectStaticGeometry(layerMask, found);
    const auto base = static_cast<std::int32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), found.vertices.begin(), found.vertices.end());
    for (std::uint32_t i : found.indices) into.indices.push_back(base + static_cast<std::int32_t>(i));
}

}  // namespace engine
