#pragma once
// A keyboard-driven controller for trying a character's animator by hand; nothing in the game
// creates it. W/S (the "Vertical" axis) walk, Left Shift held doubles the speed, 1-4 pick the
// empty, rifle, pistol and hold wields, Q takes a 50-point hit, E picks up, the fire button
// (left mouse button or Left Control) shoots; at no health it dies once.

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

#include <string>

namespace tarnwell::actors {

class AnimController final : public engine::Component {
public:
    float speed = 1.0f;
    float health = 100.0f;

    /// Clears the four wield flags; unless `disableAll`, sets the one named and remembers it.
    void ChangeWield(const std::string& newWield, bool disableAll);

    [[nodiscard]] bool Dead() const { return dead_; }
    [[nodiscard]] const glm::vec3& Velocity() const { return vel_; }
    [[nodiscard]] const std::string& LastState() const { return lastState_; }

    void Awake() override;
    void Update() override;

private:
    /// One frame of keys while alive.
    void Steer(engine::Animator& animator);

    engine::Handle<engine::Animator> anim_;
    glm::vec3 vel_{0.0f};
    bool dead_ = false;
    std::string lastState_;
};

}  // namespace tarnwell::actors
