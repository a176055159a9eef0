#pragma once
// Turns what a controller wants (an input vector for the player, a destination for an enemy)
// into motion of one character. Chosen per character by entity composition.

#include <glm/vec3.hpp>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace tarnwell::core {

class IMoveDriver {
public:
    virtual ~IMoveDriver() = default;

    /// Moves `movable` towards `destination`; `animator` is the character's, or null (a driver
    /// may then refuse to move at all).
    virtual void Move(const glm::vec3& destination, engine::GameObject& movable,
                      engine::Animator* animator) = 0;
    /// True while the last request asked for motion.
    [[nodiscard]] virtual bool IsMoving() const = 0;
};

}  // namespace tarnwell::core
