#pragma once
// Template access in which every operation is asynchronous and goes to the asset store itself:
// no cache, nothing loaded ahead; each call loads what it needs by key or by kind label, then
// creates or lists. Run inside a task: `auto r = store.GetGameObject("Pistol.weapon");
// co_await r.Wait();` then Result(), which rethrows a failed load or composer. Names are matched
// by the asset store exactly, without the template store's own rules (case, endings).

#include "core/assets/AssetRequest.h"
#include "core/prefabs/AddressedSequence.h"
#include "core/prefabs/GamePrefabType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace tarnwell::core {

using AddressedObject = AssetRequest<engine::Handle<engine::GameObject>>;

class IAddressedGamePrefabRepository {
public:
    virtual ~IAddressedGamePrefabRepository() = default;

    /// Per template of the kind, the entity GetGameObject(its name) makes.
    [[nodiscard]] virtual AssetRequest<AddressedSequence<engine::Handle<engine::GameObject>>>
    GetGameObjectsOfType(GamePrefabType prefabType) = 0;
    /// Per template of the kind, an injected instance at the template's own pose.
    [[nodiscard]] virtual AssetRequest<AddressedSequence<engine::Handle<engine::GameObject>>>
    GetPrefabInstancesOfType(GamePrefabType prefabType) = 0;
    [[nodiscard]] virtual AssetRequest<AddressedSequence<std::string>> GetPrefabNamesOfType(
        GamePrefabType prefabType) = 0;
    /// The loaded template's own name.
    [[nodiscard]] virtual AssetRequest<std::string> GetPrefabName(std::string name) = 0;

    /// At a world pose, without parent.
    [[nodiscard]] virtual AddressedObject GetPrefabInstance(std::string name, const glm::vec3& position,
                                                            const glm::quat& rotation) = 0;
    /// At a world pose, as a child of `parent` (null: the scene root). Fails when the parent is
    /// destroyed before the template has loaded.
    [[nodiscard]] virtual AddressedObject GetPrefabInstance(std::string name, const glm::vec3& position,
                                                            const glm::quat& rotation,
                                                            engine::GameObject* parent) = 0;
    /// At a world pose, without parent, made an explosive.
    [[nodiscard]] virtual AddressedObject InstantiateExplosive(std::string name, const glm::vec3& position,
                                                               const glm::quat& rotation) = 0;
    /// At the template's own pose.
    [[nodiscard]] virtual AddressedObject GetPrefabInstance(std::string name) = 0;

    /// GetPrefabInstance(itemName), then composed by its kind.
    [[nodiscard]] virtual AddressedObject GetGameObject(std::string itemName) = 0;
    /// Placed without parent and composed; `asCollectable` then makes it a pickup.
    [[nodiscard]] virtual AddressedObject GetGameObject(std::string itemName, const glm::vec3& position,
                                                        const glm::quat& rotation, bool asCollectable) = 0;
    /// Placed as a child of `parent` and composed.
    [[nodiscard]] virtual AddressedObject GetGameObject(std::string itemName, const glm::vec3& position,
                                                        const glm::quat& rotation,
                                                        engine::GameObject* parent) = 0;
};

}  // namespace tarnwell::core
