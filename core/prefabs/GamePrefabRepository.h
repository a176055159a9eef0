#pragma once
// The template store of one scene scope (see IGamePrefabRepository). The cache keeps templates
// under their own names in load order. Exact and ignore-case lookups go through indexes that
// answer the first loaded of the names that match; lookups by ending scan in load order. The store holds the
// handle of each load that put a template into the cache and gives those back only in ClearCache, never when
// the scene ends: a store that ends without ClearCache hands its loads, still held, to the asset store.

#include "core/prefabs/EntityComposers.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/assets/AssetLoad.h"
#include "engine/assets/AssetStore.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace tarnwell::core {

class GamePrefabRepository final : public IGamePrefabRepository,
                                   public std::enable_shared_from_this<GamePrefabRepository> {
public:
    /// The scene scope, the world, the asset store, and the composers if the scope binds them.
    using Inject = engine::Deps<engine::Container, engine::Borrowed<engine::World>,
                                engine::Borrowed<engine::AssetStore>, engine::Maybe<EntityComposers>>;

    /// Must be owned by a std::shared_ptr (loads complete into it only while it lives). The
    /// world and the asset store outlive every scene scope.
    GamePrefabRepository(engine::Container& container, engine::World& world, engine::AssetStore& assets,
                         std::shared_ptr<EntityComposers> composers);
    ~GamePrefabRepository() override;
    GamePrefabRepository(const GamePrefabRepository&) = delete;
    GamePrefabRepository& operator=(const GamePrefabRepository&) = delete;

    engine::Task PreWarmAssetGroups(std::vector<GamePrefabType> assetGroups) override;
    engine::Task LoadAssetsGroupsAsync(std::vector<std::string> assets) override;
    engine::Task LoadAssetAsync(std::string asset) override;
    engine::Task LoadAssetsAsync(std::vector<std::string> assets) override;

    LazySequence<engine::GameObject*> GetGameObjectsOfType(GamePrefabType prefabType) override;
    LazySequence<engine::GameObject*> GetPrefabInstancesOfType(GamePrefabType prefabType) override;
    LazySequence<std::string> GetPrefabNamesOfType(GamePrefabType prefabType) override;
    std::optional<std::string> GetPrefabName(std::string_view name) const override;

    engine::GameObject* GetPrefabInstance(std::string_view name, GameInstanceType instanceType) override;
    engine::GameObject* GetPrefabInstance(std::string_view name, const glm::vec3& position,
                                          const glm::quat& rotation) override;
    engine::GameObject* InstantiateExplosive(std::string_view name, const glm::vec3& position,
                                             const glm::quat& rotation) override;
    engine::GameObject* GetPrefabInstance(std::string_view name) override;
    engine::GameObject* GetGameObject(std::string_view itemName) override;
    engine::GameObject* GetGameObject(std::string_view itemName, const glm::vec3& position,
                                      const glm::quat& rotation, bool asCollectable) override;
    engine::GameObject* GetGameObject(std::string_view itemName, const glm::vec3& position,
                                      const glm::quat& rotation, engine::GameObject* parent) override;
    void Destroy(engine::GameObject& gameObject, float time) override;
    void ClearCache() override;

    /// The cached templates in load order.
    [[nodiscard]] std::vector<std::shared_ptr<const engine::TemplateAsset>> GetAllPrefabs() const;
    /// Name ignoring case, at a world pose, as a child of `parent` (null: the scene root); null
    /// after an information line on a miss.
    engine::GameObject* GetPrefabInstance(std::string_view name, const glm::vec3& position,
                                          const glm::quat& rotation, engine::GameObject* parent);
    /// The kind dispatch: composes `prefab` by the first kind marker of `itemName` in the fixed
    /// test order and returns it. Composer failures pass through.
    engine::GameObject& CreateGameObjectWithComponents(std::string_view itemName, engine::GameObject& prefab);

private:
    struct Cached {
        std::string name;
        std::shared_ptr<const engine::TemplateAsset> asset;
    };
    // Lookups by a view, so that finding a template makes no string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct NameHashIgnoringCase {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct NameEqualIgnoringCase {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    [[nodiscard]] const Cached* FindIgnoringCase(std::string_view name) const;
    [[nodiscard]] const Cached* FindExact(std::string_view name) const;
    [[nodiscard]] const Cached* FindEndingWith(std::string_view name) const;
    /// FindIgnoringCase, writing `miss` and the name at `level` when nothing matches.
    [[nodiscard]] const Cached* FindOrReport(std::string_view name, engine::LogLevel level,
                                             std::string_view miss) const;
    engine::GameObject& Make(const Cached& cached, engine::GameObject* parent, const glm::vec3* position,
                             const glm::quat* rotation);
    void AddToCache(const std::string& name, std::shared_ptr<const engine::TemplateAsset> asset);
    void CacheFromKeyLoad(const std::shared_ptr<engine::AssetLoad>& load);
    void CacheFromLabelLoad(const std::shared_ptr<engine::AssetLoad>& load);
    LazySequence<engine::GameObject*> Instances(GamePrefabType type, bool composed);

    engine::Container& container_;
    engine::World& world_;
    engine::AssetStore& assets_;
    std::shared_ptr<EntityComposers> composers_;
    std::vector<Cached> dictionary_;
    // name -> place in dictionary_
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> exactIndex_;
    // name, case ignored -> first such place
    std::unordered_map<std::string, size_t, NameHashIgnoringCase, NameEqualIgnoringCase> caseIndex_;
    std::vector<std::pair<std::string, std::shared_ptr<engine::AssetLoad>>> addressDictionary_;
    std::vector<std::shared_ptr<engine::AssetLoad>> addressListDictionary_;
};

}  // namespace tarnwell::core
