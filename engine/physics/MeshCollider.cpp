// Triangle meshes keep a scaled copy of the mesh that Bullet's shape points into; the copy
// lives inside the shape object, so the two always go together.
#include "engine/physics/MeshCollider.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cstdint>
#include <vector>

namespace engine {

using namespace physics_detail;

namespace {

// The mesh description holds bare pointers into the two vectors and copies nothing. Neither vector
// may grow or be replaced after construction, and a copied store would still point at the first
// one's data.
struct TriangleStore {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    TriangleStore(std::vector<float> v, std::vector<int> i) : vertices(std::move(v)), indices(std::move(i)) {
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        // Strides are in bytes: 12 per triangle and per vertex with 4-byte ints and floats.
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(vertices.size() / 3);
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        mesh.m_vertexStride = 3 * sizeof(float);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
};

// The store is a base so that it exists before the shape that points into it, and goes after.
class OwnedTriangleMesh final : private TriangleStore, public btBvhTriangleMeshShape {
public:
    // Passing true asks for quantized boxes in the bounding tree. The tree is built inside this
    // constructor, so the store must already be filled.
    OwnedTriangleMesh(std::vector<float> v, std::vector<int> i)
        : TriangleStore(std::move(v), std::move(i)), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

// There is no test for an unchanged mesh, so passing the same one again rebuilds too.
void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_)
        return;
    convex_ = convex;
    ShapeChanged();
}

void MeshCollider::OnEnable() {
    // Done before the base call, which hands the collider to the world. Once filled, mesh_ stays
    // set, and later enables no longer ask the renderer.
    if (!mesh_) {
        if (auto* renderer = Owner().GetComponent<MeshRenderer>())
            mesh_ = renderer->GetMesh();
    }
    Collider::OnEnable();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
    if (!mesh_ || mesh_->Vertices().empty())
        return nullptr;
    const auto& vertices = mesh_->Vertices();
    // Triggers keep their triangles even under a body, as they do not join its shape.
    // AttachedRigidbody needs body_ or world_ set, so those must be in place before the shape is
    // made.
    const bool onBody = !IsTrigger() && AttachedRigidbody() != nullptr;
    if (convex_ || onBody) {
        if (!convex_)
            Log::Warning("Physics: \"{0}\": a mesh collider on a body is wrapped in its convex hull",
                         Owner().Name());
        auto hull = std::make_unique<btConvexHullShape>();
        // With false, the box is not recomputed for every point; recalcLocalAabb does it once, and
        // must run before getAabb reads it.
        for (const glm::vec3& v : vertices) hull->addPoint(ToBt(v * scale), false);
        hull->recalcLocalAabb();
        btVector3 lo, hi;
        hull->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        hull->setMargin(MarginFor(std::max(0.0005f, std::min({half.x(), half.y(), half.z()}))));
        return hull;
    }
    std::vector<float> points;
    points.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) {
        const glm::vec3 s = v * scale;
        points.insert(points.end(), {s.x, s.y, s.z});
    }
    std::vector<int> indices;
    for (int sub = 0; sub < mesh_->SubMeshCount(); ++sub) {
        const auto& tris = mesh_->Triangles(sub);
        // An incomplete triangle at the end is dropped: 7 indices give two triangles. All
        // submeshes go into one list with their indices unchanged, as they share the vertices.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) indices.push_back(static_cast<int>(tris[i + k]));
        }
    }
    // Vertices alone are enough for a hull, but the bounding tree needs at least one triangle.
    if (indices.empty())
        return nullptr;
    return std::make_unique<OwnedTriangleMesh>(std::move(points), std::move(indices));
}

Bounds MeshCollider::LocalBounds() const {
    if (!mesh_)
        return {Center(), glm::vec3(0.0f)};
    const Bounds& b = mesh_->GetBounds();
    // Center is added here because MakeShape leaves it out.
    return {b.center + Center(), b.extents};
}

}  // namespace engine
