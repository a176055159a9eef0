#pragma once
// A collider made from a mesh's triangles. Taken as it is, the mesh only suits static
// colliders; `convex` wraps its vertices in their hull, which bodies can carry (a solid mesh
// collider on a body is wrapped so, with a warning). Without a mesh of its own the collider
// takes the mesh of a MeshRenderer on its object when it starts taking part.

#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

class Mesh;

class MeshCollider final : public Collider {
public:
    [[nodiscard]] const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    [[nodiscard]] bool Convex() const { return convex_; }
    void SetConvex(bool convex);

    void OnEnable() override;

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    [[nodiscard]] Bounds LocalBounds() const override;
    /// Its shape depends on whether it sits on a body and on the renderer's mesh: made anew.
    [[nodiscard]] bool ShapeReusable() const override { return false; }

private:
    std::shared_ptr<const Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
