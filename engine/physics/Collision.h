#pragma once
// A collision as a component's OnCollisionEnter sees it: the other party and the contacts.

#include <glm/glm.hpp>

#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    /// World point between the two surfaces.
    glm::vec3 point{0.0f};
    /// Points from the other collider towards this one.
    glm::vec3 normal{0.0f};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    /// Negative while the surfaces overlap.
    float separation = 0.0f;
};

/// Valid only during the callback it is passed to.
struct Collision {
    /// The other party's collider, its object and its body (null when static).
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// This side's velocity minus the other side's, as they were before the step.
    glm::vec3 relativeVelocity{0.0f};
    /// At least one, in the order the narrow phase found them.
    std::span<const ContactPoint> contacts;
};

}  // namespace engine
