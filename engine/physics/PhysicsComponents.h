#pragma once
// Registers the physics components with their data fields, so templates and scenes carry them:
//   "Rigidbody"            mass, drag, angularDrag, useGravity, isKinematic,
//                          collisionDetectionMode (0..3), constraints (bit set)
//   "BoxCollider"          isTrigger, center, size
//   "SphereCollider"       isTrigger, center, radius
//   "CapsuleCollider"      isTrigger, center, radius, height, direction (0 X, 1 Y, 2 Z)
//   "MeshCollider"         isTrigger, convex (the mesh comes from the object's MeshRenderer)
//   "CharacterController"  center, radius, height, slopeLimit, stepOffset, skinWidth,
//                          minMoveDistance

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
