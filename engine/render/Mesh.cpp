/*
 * Builds the built-in shapes and maintains the vertex and index data of a mesh. Each shape
 * generator feeds a Builder, which winds the triangles and hands its arrays to a Mesh through the
 * public setters, vertices first. The shared shapes are built once and recognised by their
 * address, which is how DetailFor finds the coarser twin of a round one. Edits to geometry raise
 * the version through Changed, while the bounds follow the vertices alone.
 */
#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Builds shapes so that every triangle faces outwards whatever order its corners come in:
// each is compared with the normal it should have and flipped when it does not agree.
class Builder {
public:
    // The three channels grow together, so one index serves them all; the returned index is what
    // Triangle and Quad take.
    uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The cross product points to the side from which the corners run in front-face order.
        // Summing the three normals gives a direction to compare with even where they differ, as
        // on a curved surface.
        const glm::vec3 facing = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(facing, normals[a] + normals[b] + normals[c]) < 0.0f)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // corners in order around the quad
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (columns+1) x (rows+1) vertices from `at(u, v)`, u and v in 0..1.
    template <class At>
    void Grid(int columns, int rows, At at) {
        // Indices are offset by the vertices already there, so several grids can share one
        // builder, as the capsule's three do. Both counts must be at least 1, since they divide
        // below.
        const auto first = static_cast<uint32_t>(positions.size());
        for (int r = 0; r <= rows; ++r) {
            // The last column repeats the first one's position on a closed shape, because the seam
            // needs both u = 0 and u = 1. A 32 x 16 grid therefore has 33 * 17 = 561 vertices.
            for (int c = 0; c <= columns; ++c) {
                const glm::vec2 uv(static_cast<float>(c) / static_cast<float>(columns),
                                   static_cast<float>(r) / static_cast<float>(rows));
                const auto [p, n] = at(uv.x, uv.y);
                Vertex(p, n, uv);
            }
        }
        const auto stride = static_cast<uint32_t>(columns + 1);
        for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r) {
            for (uint32_t c = 0; c < static_cast<uint32_t>(columns); ++c) {
                // Vertices lie row by row, so adding the stride moves one row up: with 4 columns
                // the stride is 5, and cell (r 1, c 2) starts at first + 7.
                const uint32_t i = first + r * stride + c;
                // Degenerate corners at the poles give zero-area triangles; they draw nothing.
                Quad(i, i + 1, i + stride + 1, i + stride);
            }
        }
    }
    // Moves the arrays out, so a builder is good for one mesh. Vertices go first: the other
    // setters assert against their count, and the indices are checked against them too.
    Mesh Finish(std::string name) {
        Mesh mesh;
        mesh.SetName(std::move(name));
        mesh.SetVertices(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUvs(std::move(uvs));
        mesh.SetTriangles(std::move(indices));
        return mesh;
    }

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
};

struct PointNormal {
    glm::vec3 p;
    glm::vec3 n;
};

constexpr float kPi = glm::pi<float>();

// Each face has four vertices of its own, 24 in all, because corners shared between faces could
// not carry a flat normal for each.
Mesh MakeBox() {
    Builder b;
    const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                              glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    for (const glm::vec3& n : normals) {
        // Two axes across the face; corners go around it.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // u must not be parallel to n or this cross product would be zero, hence the X axis for
        // the top and bottom faces. For n = (1, 0, 0), u is +Y and v is +Z, so the first corner is
        // (0.5, -0.5, -0.5).
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        const uint32_t a = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
        const uint32_t d = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
        const uint32_t e = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
        const uint32_t f = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(a, d, e, f);
    }
    return b.Finish("Box");
}

// Maps u to the angle around Y and v to the height angle: v = 0 is the bottom pole, 0.5 the
// equator, 1 the top pole. The direction from the centre has unit length, so it serves as the
// normal as well.
PointNormal OnSphere(float u, float v, float radius, float yOffset) {
    const float theta = u * 2.0f * kPi;
    const float phi = (v - 0.5f) * kPi;  // -pi/2 at the bottom
    const glm::vec3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
    return {n * radius + glm::vec3(0, yOffset, 0), n};
}

// Segments around the round shapes: the full shape's, then its coarser twins'. Multiples of 4, so
// that every twin reaches the same extents (and has the same bounds).
constexpr std::array kRoundSegments = {32, 24, 16, 12, 8};
// The shapes DetailFor makes twins of. MakeRound needs a case for each one, as its default builds
// a cylinder.
constexpr std::array kRoundShapes = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};

Mesh MakeSphere(int segments) {
    Builder b;
    // Half as many rows as columns gives equal angular steps: 32 columns over 2 pi and 16 rows
    // over pi are both pi / 16.
    b.Grid(segments, segments / 2, [](float u, float v) { return OnSphere(u, v, 0.5f, 0.0f); });
    return b.Finish("Sphere");
}

// Cap centres at y = -0.5 and 0.5 with radius 0.5 give a total height of 2. The grids meet in
// doubled rings, since the texture's v starts again at 0 in each.
Mesh MakeCapsule(int segments) {
    Builder b;
    // Lower cap, side, upper cap: the side is a cylinder between the caps' equators.
    b.Grid(segments, segments / 4, [](float u, float v) { return OnSphere(u, v * 0.5f, 0.5f, -0.5f); });
    b.Grid(segments, 1, [](float u, float v) {
        // v = 0.5 is the equator, so the point has height 0 and a horizontal normal; only the
        // height changes along the side.
        const PointNormal e = OnSphere(u, 0.5f, 0.5f, 0.0f);
        return PointNormal{e.p + glm::vec3(0, v - 0.5f, 0), e.n};
    });
    b.Grid(segments, segments / 4, [](float u, float v) { return OnSphere(u, 0.5f + v * 0.5f, 0.5f, 0.5f); });
    return b.Finish("Capsule");
}

Mesh MakeCylinder(int segments) {
    Builder b;
    b.Grid(segments, 1, [](float u, float v) {
        const float a = u * 2.0f * kPi;
        const glm::vec3 n(std::cos(a), 0, std::sin(a));
        return PointNormal{n * 0.5f + glm::vec3(0, v * 2.0f - 1.0f, 0), n};
    });
    // The caps get their own rim vertices because their normals point along Y, unlike those of the
    // side. y is both the cap's height and the sign of its normal.
    for (float y : {-1.0f, 1.0f}) {
        const glm::vec3 n(0, y, 0);
        const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
        const auto rim = static_cast<uint32_t>(b.positions.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
            b.Vertex({std::cos(a) * 0.5f, y, std::sin(a) * 0.5f}, n,
                     {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
        }
        // The same corner order serves both caps: it faces down, so Triangle keeps it for the
        // bottom and flips it for the top.
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
            b.Triangle(centre, rim + i, rim + i + 1);
    }
    return b.Finish("Cylinder");
}

Mesh MakePlane() {
    Builder b;
    // Ten cells across ten units make each cell 1 x 1, with 121 vertices in all.
    b.Grid(10, 10, [](float u, float v) {
        return PointNormal{{(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, {0, 1, 0}};
    });
    return b.Finish("Plane");
}

Mesh MakeRound(PrimitiveType type, int segments) {
    switch (type) {
        case PrimitiveType::Sphere:
            return MakeSphere(segments);
        case PrimitiveType::Capsule:
            return MakeCapsule(segments);
        default:
            return MakeCylinder(segments);
    }
}

Mesh MakeQuad() {
    Builder b;
    // The grid's natural corner order faces +Z; the normal given here makes Triangle flip both
    // triangles towards -Z.
    b.Grid(1, 1, [](float u, float v) { return PointNormal{{u - 0.5f, v - 0.5f, 0}, {0, 0, -1}}; });
    return b.Finish("Quad");
}

}  // namespace

// Matching is exact, including case. "Cube" is an alias for reading only: PrimitiveName gives
// "Box" back.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
    if (name == "Box" || name == "Cube")
        return PrimitiveType::Box;
    if (name == "Sphere")
        return PrimitiveType::Sphere;
    if (name == "Capsule")
        return PrimitiveType::Capsule;
    if (name == "Cylinder")
        return PrimitiveType::Cylinder;
    if (name == "Plane")
        return PrimitiveType::Plane;
    if (name == "Quad")
        return PrimitiveType::Quad;
    return std::nullopt;
}

// These spellings must stay accepted by PrimitiveFromName, since a mesh renderer writes this name
// and reads it back. The views point at string literals, so they never dangle.
std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Box";
}

Mesh Mesh::CreatePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return MakeBox();
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            return MakeRound(type, kRoundSegments[0]);
        case PrimitiveType::Plane:
            return MakePlane();
        case PrimitiveType::Quad:
            return MakeQuad();
    }
    return MakeBox();
}

// The first call builds all six shapes, and the array keeps them alive until the program's statics
// are destroyed. Callers may compare addresses to recognise a shape, so each must exist only once
// here.
std::shared_ptr<const Mesh> Mesh::SharedPrimitive(PrimitiveType type) {
    // Immutable after construction, so sharing them between worlds and tests is safe.
    static const std::array<std::shared_ptr<const Mesh>, 6> shared = [] {
        std::array<std::shared_ptr<const Mesh>, 6> all;
        // Relies on the enumerators running from 0 to 5 without gaps; a new shape needs this
        // count, the array sizes and the loop in MeshRenderer raised with it.
        for (int i = 0; i < 6; ++i)
            all[i] = std::make_shared<const Mesh>(CreatePrimitive(static_cast<PrimitiveType>(i)));
        return all;
    }();
    return shared[static_cast<size_t>(type)];
}

const Mesh& Mesh::DetailFor(const Mesh& mesh, float unitPixels) {
    constexpr size_t kTwins = kRoundSegments.size() - 1;
    struct Shape {
        // A plain pointer is enough: SharedPrimitive's array is finished while this one is being
        // built, so it is destroyed after it.
        const Mesh* full;
        std::array<std::shared_ptr<const Mesh>, kTwins> twins;
    };
    static const std::array<Shape, kRoundShapes.size()> shapes = [] {
        std::array<Shape, kRoundShapes.size()> all;
        for (size_t i = 0; i < kRoundShapes.size(); ++i) {
            all[i].full = SharedPrimitive(kRoundShapes[i]).get();
            for (size_t t = 0; t < kTwins; ++t)
                all[i].twins[t] =
                    std::make_shared<const Mesh>(MakeRound(kRoundShapes[i], kRoundSegments[t + 1]));
        }
        return all;
    }();
    // An edge spanning an angle a of a circle of radius r falls inside it by r (1 - cos(a / 2)). A
    // twin's ring edges span 2 pi / n, the diagonals across its quads about 1.4 times that: the
    // largest radius in pixels (unit shapes have radius 0.5) at which the ring edges fall a quarter
    // of a pixel inside, and no edge half a pixel, too little to see.
    static const std::array<float, kTwins> largestRadius = [] {
        std::array<float, kTwins> all;
        // The limits come out near 29.2, 13.0, 7.3 and 3.3 pixels for 24, 16, 12 and 8 segments.
        for (size_t t = 0; t < kTwins; ++t)
            all[t] = 0.25f / (1.0f - std::cos(kPi / static_cast<float>(kRoundSegments[t + 1])));
        return all;
    }();
    for (const Shape& shape : shapes) {
        // Compared by address, so a mesh from CreatePrimitive is drawn as it is even if its
        // geometry is the same.
        if (&mesh != shape.full)
            continue;
        const float radius = 0.5f * unitPixels;
        // Coarsest first, so the first twin that fits is the cheapest. At 20 pixels per unit the
        // radius is 10: too large for 8 and 12 segments, within 13.0, so the 16-segment twin is
        // drawn. An infinite size fits none and gets the full mesh.
        for (size_t t = kTwins; t-- > 0;) {
            if (radius <= largestRadius[t])
                return *shape.twins[t];
        }
        return mesh;
    }
    return mesh;
}

// The index lists stay as they are, so a shorter vertex list needs new triangles after it.
void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    if (normals_.size() != vertices_.size())
        normals_.clear();
    if (uvs_.size() != vertices_.size())
        uvs_.clear();
    if (colors_.size() != vertices_.size())
        colors_.clear();
    // RecalculateBounds does not raise the version itself, so Changed follows separately.
    RecalculateBounds();
    Changed();
}

// An empty list removes the channel. Otherwise the vertices must be set already, since the length
// is checked against them.
void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    assert(normals.empty() || normals.size() == vertices_.size());
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    assert(uvs.empty() || uvs.size() == vertices_.size());
    uvs_ = std::move(uvs);
    Changed();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    assert(colors.empty() || colors.size() == vertices_.size());
    colors_ = std::move(colors);
    Changed();
}

void Mesh::SwapGeometry(std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uvs,
                        std::vector<glm::vec4>& colors, std::vector<std::uint32_t>& indices) {
    assert(uvs.empty() || uvs.size() == vertices.size());
    assert(colors.empty() || colors.size() == vertices.size());
    vertices_.swap(vertices);
    uvs_.swap(uvs);
    colors_.swap(colors);
    // The old normals belong to the vertices just handed back; lit geometry needs SetNormals or
    // RecalculateNormals afterwards.
    normals_.clear();
    // Resizing keeps the first list, so its storage goes back to the caller in the swap below.
    if (subMeshes_.size() != 1)
        subMeshes_.resize(1);
    subMeshes_[0].swap(indices);
    RecalculateBounds();
    Changed();
}

// Shrinking drops the index lists at the end; growing adds empty ones.
void Mesh::SetSubMeshCount(int count) {
    assert(count >= 0);
    subMeshes_.resize(static_cast<size_t>(count));
    Changed();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    assert(subMesh >= 0 && indices.size() % 3 == 0);
#ifndef NDEBUG
    for (std::uint32_t i : indices) assert(i < vertices_.size() && "index past the vertex list");
#endif
    // Sub-meshes skipped over are created empty: setting number 2 on a mesh without any leaves 0
    // and 1 with no triangles.
    if (static_cast<size_t>(subMesh) >= subMeshes_.size())
        subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    Changed();
}

const std::vector<std::uint32_t>& Mesh::Triangles(int subMesh) const {
    // A lasting empty list, so that a sub-mesh out of range still yields a valid reference.
    static const std::vector<std::uint32_t> none;
    if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes_.size())
        return none;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

size_t Mesh::IndexCount() const {
    size_t count = 0;
    for (const auto& s : subMeshes_) count += s.size();
    return count;
}

// Each vertex sums the faces that use it, so edges are smoothed where triangles share a vertex and
// stay hard where they have separate copies. The direction follows the winding.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
    for (const auto& indices : subMeshes_) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3& a = vertices_[indices[i]];
            // Left unnormalised: its length is twice the triangle's area. Right triangles with
            // legs of 1 and 2 weigh 1 and 4.
            const glm::vec3 face = glm::cross(vertices_[indices[i + 1]] - a, vertices_[indices[i + 2]] - a);
            for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += face;  // area-weighted
        }
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex that no triangle uses, or whose faces cancel out, has no direction to
        // normalise; it gets +Y instead of a division by zero.
        n = length > 0.0f ? n / length : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box when the
    // mesh lies away from it.
    glm::vec3 min = vertices_[0], max = vertices_[0];
    for (const glm::vec3& v : vertices_) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    bounds_ = Bounds::FromMinMax(min, max);
}

}  // namespace engine
