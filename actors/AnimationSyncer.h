#pragma once
// Keeps an enemy's body in step with its navigation: each move turns the enemy part of the way
// towards where the agent wants to go, and the animation's own root motion (scaled by Speed)
// becomes the rigid body's horizontal velocity; the body keeps its own vertical speed, so
// gravity and falls are left to physics.

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

namespace tarnwell::actors {

class AnimationSyncer final : public engine::Component, public engine::IAnimatorMoveHandler {
public:
    /// Starting value of Speed.
    float movementSpeed = 1.0f;
    /// Interpolation factor of each turn step from the move direction back towards the current
    /// rotation: 0.7 turns 30 % of the remaining angle per move.
    float turnDuration = 0.7f;
    /// Multiplier of the root motion; follows the agent's speed from the first move on.
    float Speed = 1.0f;

    /// Called by the navigation driver with the agent's desired velocity, destination and speed.
    void Move(const glm::vec3& move, const glm::vec3& destination, float speed);
    /// Turns part of the way to look along `move`; a zero move leaves the rotation alone.
    void ApplyTurnRotation(const glm::vec3& move, const glm::vec3& destination);
    void UpdateAnimator(const glm::vec3&) {}
    void StopMovement() {}

    /// Caches the body and the animator.
    void Awake() override;
    void OnAnimatorMove() override;

private:
    engine::Handle<engine::Rigidbody> body_;
    engine::Handle<engine::Animator> animator_;
};

}  // namespace tarnwell::actors
