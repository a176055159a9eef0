#pragma once
// Aim control of an armed character: what is aimed, where, how strongly, and the kick of a shot.

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

class IAimIK {
public:
    virtual ~IAimIK() = default;

    /// The transform that is aimed (the wielded item's aiming point).
    virtual void SetTransform(engine::GameObject* target) = 0;
    /// 0 leaves the pose as animated, 1 aims fully.
    virtual void SetIKPositionWeight(int weight) = 0;
    /// A world point to aim at.
    virtual void SetIKPosition(const glm::vec3& point) = 0;
    /// A transform to aim at, or null.
    virtual void SetTarget(engine::GameObject* target) = 0;
    virtual void DoRecoil(float magnitude) = 0;
};

}  // namespace tarnwell::core
