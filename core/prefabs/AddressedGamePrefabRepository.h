#pragma once
// The addressed template store (see IAddressedGamePrefabRepository). It keeps no templates:
// every call starts a fresh load of its own, and every instance it makes is built by the world
// with the store's scope, which injects its components' services and feeds the composers.
//
// A call resumes in the frame's task phase once the asset store has delivered. Loads are never
// given back while the store lives, so the asset store holds every template loaded through it
// until the store's scope ends. When that scope ends first, what is still loading fails.

#include "core/prefabs/EntityComposers.h"
#include "core/prefabs/IAddressedGamePrefabRepository.h"
#include "engine/assets/AssetLoad.h"
#include "engine/di/Container.h"
#include "engine/di/Inject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
class World;
}  // namespace engine

namespace tarnwell::core {

class AddressedGamePrefabRepository final
    : public IAddressedGamePrefabRepository,
      public std::enable_shared_from_this<AddressedGamePrefabRepository> {
public:
    /// The scope that makes the store (used for every instance and composer), the world, the
    /// asset store, and the composers if the scope binds them.
    using Inject = engine::Deps<engine::Container, engine::Borrowed<engine::World>,
                                engine::Borrowed<engine::AssetStore>, engine::Maybe<EntityComposers>>;

    /// Must be owned by a std::shared_ptr.
    AddressedGamePrefabRepository(engine::Container& container, engine::World& world,
                                  engine::AssetStore& assets, std::shared_ptr<EntityComposers> composers);

    AssetRequest<AddressedSequence<engine::Handle<engine::GameObject>>> GetGameObjectsOfType(
        GamePrefabType prefabType) override;
    AssetRequest<AddressedSequence<engine::Handle<engine::GameObject>>> GetPrefabInstancesOfType(
        GamePrefabType prefabType) override;
    AssetRequest<AddressedSequence<std::string>> GetPrefabNamesOfType(GamePrefabType prefabType) override;
    AssetRequest<std::string> GetPrefabName(std::string name) override;

    AddressedObject GetPrefabInstance(std::string name, const glm::vec3& position,
                                      const glm::quat& rotation) override;
    AddressedObject GetPrefabInstance(std::string name, const glm::vec3& position, const glm::quat& rotation,
                                      engine::GameObject* parent) override;
    AddressedObject InstantiateExplosive(std::string name, const glm::vec3& position,
                                         const glm::quat& rotation) override;
    AddressedObject GetPrefabInstance(std::string name) override;
    AddressedObject GetGameObject(std::string itemName) override;
    AddressedObject GetGameObject(std::string itemName, const glm::vec3& position, const glm::quat& rotation,
                                  bool asCollectable) override;
    AddressedObject GetGameObject(std::string itemName, const glm::vec3& position, const glm::quat& rotation,
                                  engine::GameObject* parent) override;

    /// The same as GetGameObject(name), whatever the kind.
    AddressedObject GetGameObject(std::string name, GamePrefabType prefabType);
    /// Composes a fresh instance by the kind in `itemName`: the template store's dispatch, plus
    /// collectables made pickups. Returns the instance.
    engine::GameObject& CreateGameObjectWithComponents(std::string_view itemName, engine::GameObject& prefab);

    /// Loads this store has started (none is ever given back while it lives).
    [[nodiscard]] size_t LoadCount() const { return loads_.size(); }

private:
    using Templates = std::vector<std::shared_ptr<const engine::TemplateAsset>>;
    /// What a call does with the delivered load, on the frame thread.
    template <class T>
    using Then = std::function<T(AddressedGamePrefabRepository&, const engine::AssetLoad&)>;

    template <class T>
    AssetRequest<T> AfterLoad(std::shared_ptr<engine::AssetLoad> load, Then<T> then);
    /// Loads the template at `key` and makes an instance of it, then `compose`s it.
    AddressedObject Instance(
        std::string key, std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
        engine::GameObject* parent,
        std::function<engine::GameObject&(AddressedGamePrefabRepository&, engine::GameObject&)> compose =
            nullptr);
    /// Loads the kind's label; element `i` of the sequence is `element` of the i-th template.
    template <class T>
    AssetRequest<AddressedSequence<T>> OfType(
        GamePrefabType prefabType,
        std::function<AssetRequest<T>(AddressedGamePrefabRepository&, const engine::TemplateAsset&)> element);
    engine::GameObject& Make(const engine::TemplateAsset& asset, engine::GameObject* parent,
                             const std::optional<glm::vec3>& position,
                             const std::optional<glm::quat>& rotation);

    engine::Container& _container;
    engine::World& world_;
    engine::AssetStore& assets_;
    std::shared_ptr<EntityComposers> composers_;
    std::vector<std::shared_ptr<engine::AssetLoad>> loads_;
};

}  // namespace tarnwell::core
