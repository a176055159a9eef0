#pragma once
// Rigid body of an entity.

#include <cstdint>

namespace tarnwell::core {

struct RigidBodySettings {
    float RigidBodyMass = 0.0f;
    float RigidBodyDrag = 0.0f;
    float RigidBodyAngularDrag = 0.0f;
    bool RigidBodyUseGravity = false;
    bool RigidBodyIsKinematic = false;
    /// 0 none, 1 interpolate, 2 extrapolate; not applied.
    std::int32_t RigidbodyInterpolation = 0;
    /// 0 discrete, 1 continuous, 2 continuous dynamic, 3 continuous speculative.
    std::int32_t RigidBodyCollisionDetection = 0;
    /// Frozen axes: 2/4/8 position X/Y/Z, 16/32/64 rotation X/Y/Z.
    std::int32_t RigidBodyConstraints = 0;

    static constexpr std::int32_t FreezePositionX = 2;
    static constexpr std::int32_t FreezePositionY = 4;
    static constexpr std::int32_t FreezePositionZ = 8;
    static constexpr std::int32_t FreezeRotationX = 16;
    static constexpr std::int32_t FreezeRotationY = 32;
    static constexpr std::int32_t FreezeRotationZ = 64;
};

}  // namespace tarnwell::core
