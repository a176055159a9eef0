#pragma once
// A box collider: `size` along the object's axes around the centre.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    [[nodiscard]] const glm::vec3& Size() const { return size_; }
    /// A component that is zero, negative or not finite refuses the whole size (logged).
    void SetSize(const glm::vec3& size);

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    [[nodiscard]] Bounds LocalBounds() const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
