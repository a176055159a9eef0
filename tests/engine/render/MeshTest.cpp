/*
 * Checks mesh geometry through vertex and index arrays instead of pictures. A table of primitives
 * drives the winding and size tests, another test walks through the reduced shapes used at a
 * distance, and the rest cover normals, submeshes, world bounds and names. Triangles are three
 * consecutive indices, and a face's direction is the cross product of its edges, so a change of
 * winding convention would break several of these tests together.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace engine {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    glm::vec3 size;
    /// Where a face's outward side points: away from the centre (closed shapes) or fixed.
    bool closed;
    glm::vec3 facing;
    // GoogleTest finds this by argument-dependent lookup and prints the shape's name instead of
    // raw bytes.
    friend void PrintTo(const PrimitiveCase& c, std::ostream* out) { *out << PrimitiveName(c.type); }
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// A wrongly wound triangle is culled and the shape shows holes or nothing at all.
TEST_P(PrimitiveTest, EveryTriangleFacesOutwards) {
    const PrimitiveCase& c = GetParam();
    const Mesh mesh = Mesh::CreatePrimitive(c.type);
    const auto& v = mesh.Vertices();
    const auto& indices = mesh.Triangles();
    ASSERT_FALSE(indices.empty());
    int facingIn = 0, counted = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3 a = v[indices[i]], b = v[indices[i + 1]], d = v[indices[i + 2]];
        const glm::vec3 normal = glm::cross(b - a, d - a);
        if (glm::length(normal) < 1e-7f)
            continue;  // pole slivers
        // Closed shapes are centred on the origin, so a triangle's centroid, taken as a vector,
        // points outwards. On a flat shape the centroid lies in the plane itself and the dot
        // product would be zero, hence the fixed direction.
        const glm::vec3 out = c.closed ? (a + b + d) / 3.0f : c.facing;
        ++counted;
        if (glm::dot(normal, out) <= 0.0f)
            ++facingIn;
    }
    // If each triangle were skipped as a sliver, the check on facingIn would pass with nothing
    // tested.
    EXPECT_GT(counted, 0);
    EXPECT_EQ(facingIn, 0);
    EXPECT_EQ(mesh.Normals().size(), v.size());
    EXPECT_EQ(mesh.Uvs().size(), v.size());
}

TEST_P(PrimitiveTest, HasTheDocumentedSize) {
    const Mesh mesh = Mesh::CreatePrimitive(GetParam().type);
    const glm::vec3 size = mesh.GetBounds().Size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
    // Size alone would also match a shifted shape, and the winding test relies on the centre being
    // the origin.
    EXPECT_NEAR(glm::length(mesh.GetBounds().center), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Box, {1, 1, 1}, true, {}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, true, {}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, true, {}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, true, {}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}, false, {0, 1, 0}},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}, false, {0, 0, -1}}),
                         [](const auto& info) { return std::string(PrimitiveName(info.param.type)); });

// Far from the camera the shared round shapes draw with fewer triangles; what is drawn instead keeps
// their bounds, faces outwards, and a sphere's edges stay within half a pixel of the true surface.
TEST(MeshDetail, RoundShapesThinOutWithDistanceAndKeepTheirOutline) {
    for (const PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        SCOPED_TRACE(std::string(PrimitiveName(type)));
        const Mesh& full = *Mesh::SharedPrimitive(type);
        EXPECT_EQ(&Mesh::DetailFor(full, 1e6f), &full) << "near: the shape itself";
        size_t previous = full.IndexCount();
        // Pixels covered by one unit of length. The values must keep falling, as each mesh may
        // have no more indices than the one before.
        for (const float unitPixels : {400.0f, 120.0f, 60.0f, 30.0f, 15.0f, 6.0f, 1.0f}) {
            const Mesh& drawn = Mesh::DetailFor(full, unitPixels);
            EXPECT_LE(drawn.IndexCount(), previous) << unitPixels;
            previous = drawn.IndexCount();
            // Compared without tolerance: the reduced shape must reach exactly the same extremes
            // as the full one.
            EXPECT_EQ(drawn.GetBounds().Min(), full.GetBounds().Min());
            EXPECT_EQ(drawn.GetBounds().Max(), full.GetBounds().Max());
            const auto& v = drawn.Vertices();
            const auto& indices = drawn.Triangles();
            for (size_t i = 0; i < indices.size(); i += 3) {
                const glm::vec3 a = v[indices[i]], b = v[indices[i + 1]], c = v[indices[i + 2]];
                const glm::vec3 normal = glm::cross(b - a, c - a);
                if (glm::length(normal) > 1e-7f) {
                    // The stored vertex normals give the outward direction here, so winding and
                    // normals must agree.
                    EXPECT_GT(glm::dot(normal, drawn.Normals()[indices[i]] + drawn.Normals()[indices[i + 1]] +
                                                   drawn.Normals()[indices[i + 2]]),
                              0.0f);
                }
                // Only reduced spheres are measured, against a true radius of 0.5. At 60 pixels
                // per unit, an edge middle 0.495 from the centre is 0.3 pixels inside and passes;
                // at 0.49 it is 0.6 and fails.
                if (type != PrimitiveType::Sphere || &drawn == &full)
                    continue;
                // The outline is made of edges; an edge's middle is where it falls furthest inside.
                for (const auto& [p, q] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)})
                    EXPECT_LE((0.5f - glm::length((p + q) * 0.5f)) * unitPixels, 0.5f) << unitPixels;
            }
        }
        EXPECT_LE(previous * 4, full.IndexCount()) << "far: a quarter of the triangles or fewer";
    }
    // Same geometry as the shared sphere but a different object, so reduction depends on the
    // mesh's identity, not its shape.
    const Mesh own = Mesh::CreatePrimitive(PrimitiveType::Sphere);
    EXPECT_EQ(&Mesh::DetailFor(own, 1.0f), &own) << "a mesh of one's own is drawn as it is";
}

TEST(MeshData, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh;
    // The edges from the first vertex are (0, 0, 1) and (1, 0, 0); their cross product is (0, 1,
    // 0), so this order faces up.
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
    for (const glm::vec3& n : mesh.Normals()) EXPECT_NEAR(glm::distance(n, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    const auto before = mesh.Version();
    // Index 1 is one past the only submesh and adds a second. IndexCount sums both: 3 + 3 = 6.
    mesh.SetTriangles({0, 2, 1}, 1);
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_NE(mesh.Version(), before);
    EXPECT_EQ(mesh.IndexCount(), 6u);
}

TEST(MeshData, WorldBoundsFollowPositionRotationAndScale) {
    World world;
    // No device is passed, as world bounds are worked out without drawing.
    world.AddModule(std::make_unique<RenderSystem>());
    world.CreateEmptyScene("Main");
    auto& renderer = world.CreateGameObject("Box").AddComponent<MeshRenderer>();
    renderer.SetPrimitive(PrimitiveType::Box);
    Transform& t = renderer.GetTransform();
    t.SetPosition({3, 1, 0});
    t.SetLocalScale({2, 2, 2});
    t.SetEulerAngles({0, 45, 0});
    const Bounds b = renderer.WorldBounds();
    EXPECT_NEAR(glm::distance(b.center, glm::vec3(3, 1, 0)), 0.0f, 1e-5f);
    // Scaling makes the half size 1. Turned 45 degrees about Y, the box reaches cos 45 + sin 45 =
    // 1.414 along X and Z, while Y stays 1.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, std::sqrt(2.0f), 1e-4f);
}

TEST(MeshData, PrimitiveNames) {
    // Relies on the enumerators running from 0 to 5; a new primitive is covered only if this bound
    // is raised.
    for (int i = 0; i < 6; ++i) {
        const auto type = static_cast<PrimitiveType>(i);
        EXPECT_EQ(PrimitiveFromName(PrimitiveName(type)), type);
    }
    // "Cube" is accepted as a second name for Box; an unknown name gives an empty result rather
    // than a default shape.
    EXPECT_EQ(PrimitiveFromName("Cube"), PrimitiveType::Box);
    EXPECT_EQ(PrimitiveFromName("Teapot"), std::nullopt);
}

}  // namespace
}  // namespace engine
