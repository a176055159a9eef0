#pragma once
// Marks an object made by the object pool and switches it on and off for reuse.

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

class PooledObject final : public engine::Component {
public:
    /// Whether the object's own active flag is set.
    [[nodiscard]] bool IsActive() const;
    /// World position, then world rotation, then parent (keeping that pose; null: the scene root),
    /// then switches the object on. A switch-off still pending from its last use is dropped.
    void Activate(const glm::vec3& position, const glm::quat& rotation, engine::GameObject* parent);
    /// Switches the object off `time` seconds later, as the timed call "DeactivateGameObject";
    /// it replaces a switch-off already pending (a projectile that hits before its life ends).
    void Deactivate(float time);
    void DeactivateGameObject();

private:
    friend class PooledGamePrefabRepository;
    // Handed back and not yet handed out again: a second hand-back is refused, or the object
    // would be filed twice and given to two users at once.
    bool returned_ = false;
};

}  // namespace tarnwell::core
