/*
 * Moves an object towards a target point that runs ahead of it with its own changing velocity.
 */
#include "feedback/Floating.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/common.hpp>

namespace tarnwell::feedback {

void Floating::Awake() {
    madeDirection_ = PositionDirection;
}

void Floating::OnEnable() {
    PositionDirection = madeDirection_;
    positionTemp_ = GetTransform().Position();
}

void Floating::Start() {
    positionTemp_ = GetTransform().Position();
}

// The target moves before the velocity changes, so a new velocity counts from the next frame. An
// object at 0 with its target at 4 goes to 2.
void Floating::Update() {
    const float dt = GetWorld().GetClock().DeltaTime();
    positionTemp_ += PositionDirection * dt;
    PositionDirection += PositionMult * dt;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(glm::mix(transform.Position(), positionTemp_, 0.5f));
}

}  // namespace tarnwell::feedback
