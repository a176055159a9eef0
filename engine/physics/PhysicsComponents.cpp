/*
 * Makes the physics components known to a registry by name, each with named properties bound to a
 * getter and a setter. Writing a property therefore goes through the setter, with its checks and
 * any shape rebuild, and not straight to the field. The strings stand apart from the C++ names:
 * renaming a method leaves them as they are.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Adds the properties held by the base class and returns the builder, so the caller chains its own
// after them: a box gets isTrigger, center, then size.
template <class T>
ComponentRegistry::TypeBuilder<T> ColliderFields(ComponentRegistry::TypeBuilder<T> builder) {
    return builder.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::Center, &Collider::SetCenter);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Property("collisionDetectionMode", &Rigidbody::CollisionDetectionModeValue,
                  &Rigidbody::SetCollisionDetectionModeValue)
        .Property("constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints);
    ColliderFields(registry.Register<BoxCollider>("BoxCollider"))
        .Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
    ColliderFields(registry.Register<SphereCollider>("SphereCollider"))
        .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    // These three can be set in any order, as no setter compares its value with another field;
    // MakeShape settles a height below twice the radius.
    ColliderFields(registry.Register<CapsuleCollider>("CapsuleCollider"))
        .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
    // The mesh is not a property here; it comes from SetSharedMesh or, on enabling, from a
    // MeshRenderer.
    ColliderFields(registry.Register<MeshCollider>("MeshCollider"))
        .Property("convex", &MeshCollider::Convex, &MeshCollider::SetConvex);
    // ColliderFields is not used, so isTrigger is not offered; JoinsBody is false for a controller
    // whatever that flag says. Every setter here except slopeLimit's ends in ShapeChanged when it
    // accepts a value.
    registry.Register<CharacterController>("CharacterController")
        .Property("center", &Collider::Center, &Collider::SetCenter)
        .Property("radius", &CharacterController::Radius, &CharacterController::SetRadius)
        .Property("height", &CharacterController::Height, &CharacterController::SetHeight)
        .Property("slopeLimit", &CharacterController::SlopeLimit, &CharacterController::SetSlopeLimit)
        .Property("stepOffset", &CharacterController::StepOffset, &CharacterController::SetStepOffset)
        .Property("skinWidth", &CharacterController::SkinWidth, &CharacterController::SetSkinWidth)
        .Property("minMoveDistance", &CharacterController::MinMoveDistance,
                  &CharacterController::SetMinMoveDistance);
}

}  // namespace engine
