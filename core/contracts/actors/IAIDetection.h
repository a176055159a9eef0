#pragma once
// How the AI finds its target, the player. One per scene: the target one character found is the
// target of all.

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace tarnwell::core {

class IAIBehavior;

class IAIDetection {
public:
    virtual ~IAIDetection() = default;
    /// The target's position for one tick of `behaviour`; the zero vector when there is none or
    /// the behaviour is not visible.
    virtual glm::vec3 CheckForObjects(engine::NavMeshAgent& agent, const IAIBehavior& behaviour) = 0;
    /// A live object tagged "Player" within the character's configured Radius, or null.
    virtual engine::GameObject* SearchForPotentialTarget(engine::NavMeshAgent& agent) = 0;
};

}  // namespace tarnwell::core
