#pragma once
// The template store of a scene: loads object templates by key or by kind label into a per-scene
// cache, finds them by name and makes instances of them. Operations returning a task are run by
// the caller inside its own task (`co_await store.LoadAssetAsync("Pistol.weapon")`); the store
// must outlive that task. Listing operations are lazy: they read the cache and make their objects
// while being iterated. Scene objects are returned as pointers valid for the current call; keep
// a Handle beyond it.

#include "core/prefabs/GameInstanceType.h"
#include "core/prefabs/GamePrefabType.h"
#include "core/prefabs/LazySequence.h"
#include "engine/time/Task.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

class IGamePrefabRepository {
public:
    virtual ~IGamePrefabRepository() = default;

    /// Makes and throws away one instance of every cached template of each kind, one per frame,
    /// far from the scene with its sounds off; destroyed 3 s later.
    virtual engine::Task PreWarmAssetGroups(std::vector<GamePrefabType> assetGroups) = 0;
    /// Bulk-loads each label's templates into the cache, one label after the other.
    virtual engine::Task LoadAssetsGroupsAsync(std::vector<std::string> assets) = 0;
    /// Loads one template by key; it is cached under its own name.
    virtual engine::Task LoadAssetAsync(std::string asset) = 0;
    virtual engine::Task LoadAssetsAsync(std::vector<std::string> assets) = 0;

    /// Per cached template of the kind, a configured entity as GetGameObject(name) makes it.
    [[nodiscard]] virtual LazySequence<engine::GameObject*> GetGameObjectsOfType(
        GamePrefabType prefabType) = 0;
    /// Per cached template of the kind, an injected instance as GetPrefabInstance(name) makes it.
    [[nodiscard]] virtual LazySequence<engine::GameObject*> GetPrefabInstancesOfType(
        GamePrefabType prefabType) = 0;
    [[nodiscard]] virtual LazySequence<std::string> GetPrefabNamesOfType(GamePrefabType prefabType) = 0;
    /// The cached name of the first template equal to `name` ignoring case; nullopt when none.
    [[nodiscard]] virtual std::optional<std::string> GetPrefabName(std::string_view name) const = 0;

    /// A copy of the template named exactly `name`, at its own pose, without parent; null on a
    /// miss, silently.
    virtual engine::GameObject* GetPrefabInstance(std::string_view name, GameInstanceType instanceType) = 0;
    /// Name ignoring case, at a world pose, without parent; null after a warning on a miss.
    virtual engine::GameObject* GetPrefabInstance(std::string_view name, const glm::vec3& position,
                                                  const glm::quat& rotation) = 0;
    /// The first template whose name ends with `name` ignoring case, at a world pose, made an
    /// explosive. Null after an error line when none matches.
    virtual engine::GameObject* InstantiateExplosive(std::string_view name, const glm::vec3& position,
                                                     const glm::quat& rotation) = 0;
    /// Name ignoring case, at the template's own pose; null after an error line on a miss.
    virtual engine::GameObject* GetPrefabInstance(std::string_view name) = 0;

    /// GetPrefabInstance(name), then composed by its kind; null on a miss.
    virtual engine::GameObject* GetGameObject(std::string_view itemName) = 0;
    /// Placed without parent and composed; `asCollectable` then makes it a pickup. Null on a miss.
    virtual engine::GameObject* GetGameObject(std::string_view itemName, const glm::vec3& position,
                                              const glm::quat& rotation, bool asCollectable) = 0;
    /// Placed as a child of `parent` (null: the scene root) and composed; null on a miss.
    virtual engine::GameObject* GetGameObject(std::string_view itemName, const glm::vec3& position,
                                              const glm::quat& rotation, engine::GameObject* parent) = 0;

    /// Destroys the object `time` seconds later.
    virtual void Destroy(engine::GameObject& gameObject, float time) = 0;
    /// Gives back every recorded load and empties the cache.
    virtual void ClearCache() = 0;
};

}  // namespace tarnwell::core
