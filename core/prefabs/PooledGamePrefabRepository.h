#pragma once
// The object pool of one scene scope. Handed-back objects wait in a queue until they are off; the
// late tick files them, at most once per second of the frame clock, into one queue per template
// name (the objects' clean names), from which later requests are served oldest first.

#include "core/prefabs/IGamePrefabRepository.h"
#include "core/prefabs/IPooledGamePrefabRepository.h"
#include "core/prefabs/ReuseQueue.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/time/Clock.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarnwell::core {

class PooledGamePrefabRepository final : public IPooledGamePrefabRepository, public engine::ILateTickable {
public:
    using Inject = engine::Deps<IGamePrefabRepository, engine::Borrowed<engine::Clock>>;

    PooledGamePrefabRepository(std::shared_ptr<IGamePrefabRepository> prefabRepository,
                               const engine::Clock& clock);

    PooledObject* GetGameObject(std::string_view itemName, const glm::vec3& position,
                                const glm::quat& rotation, engine::GameObject* parent) override;
    void Destroy(PooledObject& gameObject, float time) override;
    PooledObject* GetPrefabInstance(std::string_view name, const glm::vec3& position,
                                    const glm::quat& rotation) override;
    void Prepare(std::string_view name, size_t count) override;

    /// Files returned objects that are off, on the first late tick at or after each whole second.
    void LateTick() override;

    /// Objects ready for reuse under a name (tests, diagnostics).
    [[nodiscard]] size_t PooledCount(std::string_view name) const;
    /// Objects handed back and not yet filed.
    [[nodiscard]] size_t QueuedCount() const { return destroyQueue_.size(); }

private:
    using Entry = engine::Handle<PooledObject>;
    // Looked up by the asked name's view: an effect made for a hit builds no string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    /// The oldest live entry filed under exactly `name`, taken out of its pool; null when none.
    PooledObject* TakeFromPool(std::string_view name);
    ReuseQueue<Entry>& PoolFor(std::string_view name);

    std::shared_ptr<IGamePrefabRepository> prefabRepository_;
    const engine::Clock& clock_;
    ReuseQueue<Entry> destroyQueue_;
    std::vector<std::pair<std::string, ReuseQueue<Entry>>> objectPool_;  // in order of first filing
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> poolIndex_;
    double nextUpdate_ = 0.0;
};

}  // namespace tarnwell::core
