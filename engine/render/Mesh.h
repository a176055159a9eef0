#pragma once
// Triangle geometry: positions, normals, texture coordinates and colours per vertex, and one
// index list per sub-mesh (a renderer draws sub-mesh i with its material i).
//
// Front faces wind so that (v1 - v0) x (v2 - v0) points out of the surface.

#include "engine/render/Geometry.h"
#include "engine/render/GpuObject.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Built-in shapes, all centred on the origin: Box 1x1x1; Sphere diameter 1; Capsule and
/// Cylinder diameter 1, height 2, along Y; Plane 10x10 in XZ facing +Y; Quad 1x1 in XY
/// facing -Z (towards a camera that looks along +Z).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

/// "Box" (also "Cube"), "Sphere", "Capsule", "Cylinder", "Plane", "Quad"; none when unknown.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
std::string_view PrimitiveName(PrimitiveType type);

class Mesh {
public:
    /// Move-only: the GL side has one owner, and a mesh is shared through std::shared_ptr.
    Mesh() = default;

    /// A new mesh of the built-in shape.
    static Mesh CreatePrimitive(PrimitiveType type);
    /// One shared, unchanging mesh per shape for renderers to point at.
    static std::shared_ptr<const Mesh> SharedPrimitive(PrimitiveType type);
    /// What to draw for `mesh` where one unit of its own space covers `unitPixels` pixels: for the
    /// shared sphere, capsule and cylinder, a shared twin with fewer segments once its edges stay
    /// within half a pixel of their surface; `mesh` itself otherwise.
    static const Mesh& DetailFor(const Mesh& mesh, float unitPixels);

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<glm::vec3>& Normals() const { return normals_; }
    [[nodiscard]] const std::vector<glm::vec2>& Uvs() const { return uvs_; }
    [[nodiscard]] const std::vector<glm::vec4>& Colors() const { return colors_; }
    /// Setting vertices keeps the other channels only when they still match in length.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUvs(std::vector<glm::vec2> uvs);
    void SetColors(std::vector<glm::vec4> colors);

    /// Exchanges the geometry (one sub-mesh, no normals) with the caller's buffers, which come
    /// back holding the previous geometry to be refilled: geometry rebuilt every frame (particles)
    /// keeps its capacity and allocates nothing. `uvs` and `colors` are empty or match `vertices`.
    void SwapGeometry(std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uvs,
                      std::vector<glm::vec4>& colors, std::vector<std::uint32_t>& indices);

    [[nodiscard]] int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    /// Indices of sub-mesh `subMesh` (three per triangle); the count grows to hold it.
    /// Indices past the vertex list are a programmer error.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    [[nodiscard]] const std::vector<std::uint32_t>& Triangles(int subMesh = 0) const;
    [[nodiscard]] size_t IndexCount() const;

    /// Smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    [[nodiscard]] const Bounds& GetBounds() const { return bounds_; }

    /// Changes with every edit; the GPU copy follows it.
    [[nodiscard]] std::uint64_t Version() const { return version_; }

    detail::GpuHandle& Gpu() const { return gpu_.Names(); }

private:
    void Changed() { ++version_; }

    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable detail::GpuObject<detail::ReleaseMeshNames> gpu_;
};

}  // namespace engine
