#pragma once
// What a ray, line or shape cast found.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// The pointers are valid for the duration of the call that filled the hit; keep a handle to
/// keep any of them longer.
struct RaycastHit {
    Collider* collider = nullptr;
    /// The collider's scene object.
    GameObject* gameObject = nullptr;
    /// The body the collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The body's transform when there is a body, else the collider's.
    Transform* transform = nullptr;
    /// From the cast's origin to the hit along its direction.
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    /// The surface normal at the hit, facing the cast.
    glm::vec3 normal{0.0f};
};

/// Whether a query sees trigger colliders.
enum class QueryTriggers { Collide, Ignore };

}  // namespace engine
