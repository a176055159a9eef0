#pragma once
// A sphere collider; the object's largest scale axis scales the radius.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    [[nodiscard]] float Radius() const { return radius_; }
    /// Zero, negative or non-finite radii are refused (logged).
    void SetRadius(float radius);

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    [[nodiscard]] Bounds LocalBounds() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
