#pragma once
// What a navigation mesh is built from: triangles in world space. Sources add to it from render
// meshes, boxes or any triangle list; the build only reads it.

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class GameObject;
class Mesh;
class World;

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    /// Three per triangle, into `vertices`; (v1 - v0) x (v2 - v0) points out of the surface.
    std::vector<std::int32_t> indices;

    [[nodiscard]] bool Empty() const { return indices.empty(); }
    [[nodiscard]] size_t TriangleCount() const { return indices.size() / 3; }

    /// Every triangle of every sub-mesh of `mesh`, placed by `localToWorld`. A matrix that mirrors
    /// (negative scale) keeps the triangles facing outwards.
    void AddMesh(const Mesh& mesh, const glm::mat4& localToWorld);
    /// A box of `size` centred on `center` in the space of `localToWorld`.
    void AddBox(const glm::vec3& center, const glm::vec3& size, const glm::mat4& localToWorld);
    /// An upward-facing rectangle in the XZ plane at height `y`.
    void AddQuad(const glm::vec2& min, const glm::vec2& max, float y);
    void Append(const NavGeometry& other);
};

/// Adds the render meshes of every active, enabled mesh renderer of the loaded scenes whose
/// object's layer is in `layerMask`.
void CollectRenderMeshes(const World& world, std::uint32_t layerMask, NavGeometry& into);
/// The same for the given objects and their descendants.
void CollectRenderMeshes(std::span<const GameObject* const> objects, std::uint32_t layerMask,
                         NavGeometry& into);

/// Adds the solid colliders without a body (walls, floors) of the world's physics whose objects are
/// on `layerMask`'s layers: boxes and meshes as they are, spheres and capsules as their boxes.
/// Nothing without a physics module.
void CollectStaticColliders(const World& world, std::uint32_t layerMask, NavGeometry& into);

}  // namespace engine
