/*
 * Turns a body towards its desired direction and converts animation displacement into physics
 * velocity. Move stores the speed that OnAnimatorMove later applies, so the two meet only through
 * Speed.
 */
#include "actors/AnimationSyncer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tarnwell::actors {

void AnimationSyncer::Awake() {
    Speed = movementSpeed;
    body_ = Owner().GetComponent<engine::Rigidbody>();
    animator_ = Owner().GetComponent<engine::Animator>();
}

void AnimationSyncer::Move(const glm::vec3& move, const glm::vec3&, float speed) {
    const float length = glm::length(move);
    Speed = speed;
    // A zero move is passed on as a zero vector, since dividing by its length would give NaN.
    ApplyTurnRotation(length > 0.0f ? move / length : glm::vec3(0.0f), glm::vec3(0.0f));
}

void AnimationSyncer::ApplyTurnRotation(const glm::vec3& move, const glm::vec3&) {
    if (move == glm::vec3(0.0f))
        return;
    engine::Transform& transform = GetTransform();
    const glm::quat look = glm::quatLookAtLH(glm::normalize(move), glm::vec3(0, 1, 0));
    // The interpolation starts at the goal, so the factor is the share of the angle that remains:
    // 90 degrees off becomes 63, then 44.1.
    transform.SetRotation(glm::normalize(glm::slerp(look, transform.Rotation(), turnDuration)));
}

void AnimationSyncer::OnAnimatorMove() {
    engine::Animator* animator = animator_.Get();
    engine::Rigidbody* body = body_.Get();
    const float deltaTime = GetWorld().GetClock().DeltaTime();
    if (animator == nullptr || body == nullptr || deltaTime <= 0.0f)
        return;
    // Displacement becomes velocity: 0.05 units in 0.02 seconds at Speed 2 gives 5 units per
    // second.
    const glm::vec3 velocity = animator->DeltaPosition() * Speed / deltaTime;
    body->SetVelocity({velocity.x, body->Velocity().y, velocity.z});
}

}  // namespace tarnwell::actors
