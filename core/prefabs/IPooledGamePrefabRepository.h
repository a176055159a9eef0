#pragma once
// The object pool of a scene: hands out objects made from templates and takes them back for
// reuse. A handed-back object stays on until its delay has passed, and becomes reusable at the
// pool's next filing, once a second. Returned components are valid for the current call.

#include "core/prefabs/PooledObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <string_view>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

class IPooledGamePrefabRepository {
public:
    virtual ~IPooledGamePrefabRepository() = default;

    /// A pooled object filed under exactly `itemName`, else a new configured entity; placed as a
    /// child of `parent` (null: the scene root). Null when no template has the name.
    virtual PooledObject* GetGameObject(std::string_view itemName, const glm::vec3& position,
                                        const glm::quat& rotation, engine::GameObject* parent) = 0;
    /// Hands the object back; it is switched off `time` seconds later. Once per use: a second
    /// hand-back before it is handed out again is ignored with a warning.
    virtual void Destroy(PooledObject& gameObject, float time) = 0;
    /// As GetGameObject without parent, and a new object is injected but not composed.
    virtual PooledObject* GetPrefabInstance(std::string_view name, const glm::vec3& position,
                                            const glm::quat& rotation) = 0;
    /// Makes `count` objects of the template `name` ahead of need, switched off and ready for
    /// reuse at once, so that a fight's shots make none. Nothing when no template has the name.
    virtual void Prepare(std::string_view name, size_t count) = 0;
};

}  // namespace tarnwell::core
