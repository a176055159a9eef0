/*
 * Moves lying items a little each frame: ItemAnimation bobs about a position stored once in Start,
 * while SpinAndBounce2 steps on from its object's current position.
 */
#include "inventory/wielded/ItemAnimation.h"

#include "engine/scene/World.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace tarnwell::inventory {

void ItemAnimation::Start() {
    // The tuning is copied here, so changing the public fields after Start has no effect.
    degreesPerSecond_ = spinRate;
    amplitude_ = bounceAmount;
    frequency_ = bounceSpeed;
    posOffset_ = GetTransform().Position();
}

void ItemAnimation::Update() {
    const engine::Clock& clock = GetWorld().GetClock();
    engine::Transform& transform = GetTransform();
    const glm::quat spin =
        glm::angleAxis(glm::radians(clock.DeltaTime() * degreesPerSecond_), glm::vec3(0, 1, 0));
    transform.SetRotation(spin * transform.Rotation());
    glm::vec3 position = posOffset_;
    // With frequency 1 the sine passes through pi each second, so a cycle takes 2 s; amplitude
    // 0.15 keeps the height within 0.15 of the start.
    position.y +=
        std::sin(static_cast<float>(clock.FixedTime()) * glm::pi<float>() * frequency_) * amplitude_;
    transform.SetPosition(position);
}

void SpinAndBounce2::Update() {
    const engine::Clock& clock = GetWorld().GetClock();
    engine::Transform& transform = GetTransform();
    const glm::vec3 axis = transform.Forward();
    transform.SetRotation(glm::angleAxis(glm::radians(spinRate * clock.DeltaTime()), axis) *
                          transform.Rotation());
    transform.SetPosition(
        transform.Position() +
        axis * (std::sin(static_cast<float>(clock.Time()) * bounceSpeed) * bounceAmount / 100.0f));
}

}  // namespace tarnwell::inventory
