#pragma once
// The procedural flinch of a character that was hit. The effects answer a hit with it.

#include <glm/vec3.hpp>

namespace engine {
class Collider;
}

namespace tarnwell::core {

class IHitReaction {
public:
    virtual ~IHitReaction() = default;

    /// Plays a reaction of the collider's body part to `force` at the world `point`.
    virtual void Hit(engine::Collider* collider, const glm::vec3& force, const glm::vec3& point) = 0;
};

}  // namespace tarnwell::core
