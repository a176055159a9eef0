#pragma once
// A capsule collider: total `height` (end to end, caps included) along axis `direction`
// (0 X, 1 Y, 2 Z). A height below twice the radius gives a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    [[nodiscard]] float Radius() const { return radius_; }
    /// Zero, negative or non-finite radii are refused (logged).
    void SetRadius(float radius);
    [[nodiscard]] float Height() const { return height_; }
    /// Negative or non-finite heights are refused (logged).
    void SetHeight(float height);
    [[nodiscard]] int Direction() const { return direction_; }
    /// Axes other than 0, 1 and 2 are refused (logged).
    void SetDirection(int direction);

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    [[nodiscard]] Bounds LocalBounds() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
