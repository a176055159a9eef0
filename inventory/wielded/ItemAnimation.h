#pragma once
// Idle animations of items lying around. ItemAnimation spins an item about the world's vertical
// axis and bobs it about where it started; SpinAndBounce2 spins and sways it along its own z.

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace tarnwell::inventory {

class ItemAnimation final : public engine::Component {
public:
    void Start() override;
    void Update() override;

    /// Degrees per second.
    float spinRate = 0.0f;
    float bounceAmount = 0.15f;
    /// Up-and-down cycles every 2 s.
    float bounceSpeed = 1.0f;

private:
    float degreesPerSecond_ = 0.0f;
    float amplitude_ = 0.0f;
    float frequency_ = 0.0f;
    glm::vec3 posOffset_{0.0f};
};

class SpinAndBounce2 final : public engine::Component {
public:
    void Update() override;

    float spinRate = 0.0f;
    float bounceAmount = 0.25f;
    float bounceSpeed = 3.0f;
};

}  // namespace tarnwell::inventory
