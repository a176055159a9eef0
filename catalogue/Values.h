#pragma once
// Short forms of the records that many configurations share, so that the areas read as tables.

#include "core/settings/ColliderSettings.h"
#include "core/settings/RigidBodySettings.h"
#include "core/settings/SnapShotSettings.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace tarnwell::catalogue {

using glm::vec2;
using glm::vec3;

/// The shader name of the render pipeline's simple-lit and unlit shaders.
inline constexpr const char* kSimpleLitShader = "Lit";
inline constexpr const char* kUnlitShader = "Unlit";

inline constexpr std::int32_t kFreezeRotation = core::RigidBodySettings::FreezeRotationX |
                                                core::RigidBodySettings::FreezeRotationY |
                                                core::RigidBodySettings::FreezeRotationZ;
inline constexpr std::int32_t kFreezeRotationXZ =
    core::RigidBodySettings::FreezeRotationX | core::RigidBodySettings::FreezeRotationZ;

/// Interpolation none, discrete collision detection.
[[nodiscard]] inline core::RigidBodySettings Body(float mass, float drag, float angularDrag, bool gravity,
                                                  bool kinematic, std::int32_t constraints) {
    core::RigidBodySettings body;
    body.RigidBodyMass = mass;
    body.RigidBodyDrag = drag;
    body.RigidBodyAngularDrag = angularDrag;
    body.RigidBodyUseGravity = gravity;
    body.RigidBodyIsKinematic = kinematic;
    body.RigidBodyConstraints = constraints;
    return body;
}

[[nodiscard]] inline core::ColliderSettings Box(vec3 center, vec3 size) {
    core::ColliderSettings collider;
    collider.ColliderCenter = center;
    collider.Size = size;
    return collider;
}

[[nodiscard]] inline core::ColliderSettings Capsule(vec3 center, float radius, float height) {
    core::ColliderSettings collider;
    collider.ColliderCenter = center;
    collider.ColliderRadius = radius;
    collider.Height = height;
    collider.Direction = 1;
    return collider;
}

/// A thumbnail framing; CameraSize 1 and no shader unless given.
[[nodiscard]] inline core::SnapShotSettings Snapshot(vec2 size, vec2 pivot, float unitPerPixeles,
                                                     vec3 position, vec3 scale, vec3 rotation,
                                                     std::string shader = {}) {
    core::SnapShotSettings shot;
    shot.Size = size;
    shot.Pivot = pivot;
    shot.UnitPerPixeles = unitPerPixeles;
    shot.Position = position;
    shot.Scale = scale;
    shot.Rotation = rotation;
    shot.Shader = std::move(shader);
    return shot;
}

/// The item thumbnail rotation most pickups and weapons share.
inline constexpr vec3 kItemShotRotation{345.8529f, 313.8297f, 14.28433f};

}  // namespace tarnwell::catalogue
