/*
 * Reuses scene objects by name and makes new ones through the template store only when no live
 * pooled one is left. A request takes from the pool of that name or creates an object; Destroy
 * marks it returned, queues it and starts its switch-off timer; LateTick later moves it from the
 * queue to its pool once it is off. The returned_ flag spans that whole way, so an object is in at
 * most one queue at a time. Handles are stored rather than pointers, because objects can die while
 * they wait.
 */
#include "core/prefabs/PooledGamePrefabRepository.h"

#include "core/config/CleanName.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace tarnwell::core {

namespace {
// Far below any level.
const glm::vec3 kPreparedAt(0.0f, -10000.0f, 0.0f);
}  // namespace

PooledGamePrefabRepository::PooledGamePrefabRepository(
    std::shared_ptr<IGamePrefabRepository> prefabRepository, const engine::Clock& clock)
    : prefabRepository_(std::move(prefabRepository)), clock_(clock) {}

PooledObject* PooledGamePrefabRepository::TakeFromPool(std::string_view name) {
    auto found = poolIndex_.find(name);
    if (found == poolIndex_.end())
        return nullptr;
    // The index leads to a slot in the vector, which keeps its number when the vector grows; a
    // stored pointer would not survive that.
    ReuseQueue<Entry>& pool = objectPool_[found->second].second;
    while (!pool.empty()) {
        PooledObject* pooled = pool.front().Get();
        pool.pop_front();
        // An object can be destroyed while it waits, e.g. with a parent it was left under.
        if (pooled != nullptr) {
            // Cleared on leaving the pool, or the next hand-back would be refused as a second one.
            pooled->returned_ = false;
            return pooled;
        }
    }
    return nullptr;
}

PooledObject* PooledGamePrefabRepository::GetGameObject(std::string_view itemName, const glm::vec3& position,
                                                        const glm::quat& rotation,
                                                        engine::GameObject* parent) {
    if (PooledObject* pooled = TakeFromPool(itemName)) {
        pooled->Activate(position, rotation, parent);
        return pooled;
    }
    engine::GameObject* made = prefabRepository_->GetGameObject(itemName, position, rotation, parent);
    // A new object is not filed here; it first enters a pool after being handed back.
    return made != nullptr ? &made->AddComponent<PooledObject>() : nullptr;
}

PooledObject* PooledGamePrefabRepository::GetPrefabInstance(std::string_view name, const glm::vec3& position,
                                                            const glm::quat& rotation) {
    if (PooledObject* pooled = TakeFromPool(name)) {
        pooled->Activate(position, rotation, nullptr);
        return pooled;
    }
    engine::GameObject* made = prefabRepository_->GetPrefabInstance(name, position, rotation);
    return made != nullptr ? &made->AddComponent<PooledObject>() : nullptr;
}

void PooledGamePrefabRepository::Prepare(std::string_view name, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // Made where nothing is: a collider switched on inside another reports the contact at once.
        engine::GameObject* made =
            prefabRepository_->GetGameObject(name, kPreparedAt, glm::quat(1, 0, 0, 0), nullptr);
        if (made == nullptr)
            return;
        auto& pooled = made->AddComponent<PooledObject>();
        // Off before any step sees it, and filed as a handed-back object that is off would be.
        made->SetActive(false);
        pooled.returned_ = true;
        // Goes straight to the pool, bypassing destroyQueue_, so no LateTick is needed before
        // reuse. The key is built as in LateTick, so both routes fill the same queue.
        PoolFor(CleanNameView(made->Name())).push_back(Entry(&pooled));
    }
}

void PooledGamePrefabRepository::Destroy(PooledObject& gameObject, float time) {
    if (gameObject.returned_) {
        engine::Log::Warning("PooledGamePrefabRepository: {0} was handed back twice; ignored",
                             gameObject.Owner().Name());
        return;
    }
    gameObject.returned_ = true;
    destroyQueue_.push_back(Entry(&gameObject));
    // Only starts the timer: the object stays on meanwhile, and LateTick keeps it queued until it
    // is off.
    gameObject.Deactivate(time);
}

// Looked up by view: filing an object builds no string once its template has a pool.
ReuseQueue<PooledGamePrefabRepository::Entry>& PooledGamePrefabRepository::PoolFor(std::string_view name) {
    if (auto found = poolIndex_.find(name); found != poolIndex_.end())
        return objectPool_[found->second].second;
    // The index is taken before the append, so it equals the new slot's number. The returned
    // reference holds only until another new name is added.
    poolIndex_.emplace(std::string(name), objectPool_.size());
    objectPool_.emplace_back(std::string(name), ReuseQueue<Entry>{});
    return objectPool_.back().second;
}

void PooledGamePrefabRepository::LateTick() {
    const double now = clock_.Time();
    if (now < nextUpdate_)
        return;
    // Rounds to the next whole second: a tick at 12.4 sets 13.0, and one at 15.7 sets 16.0,
    // without catching up on the seconds between.
    nextUpdate_ = std::floor(now) + 1.0;
    if (destroyQueue_.empty())
        return;

    // The length is fixed up front because objects still on are put back at the end; looping until
    // empty would never finish while one is on.
    const size_t n = destroyQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry entry = destroyQueue_.front();
        destroyQueue_.pop_front();
        PooledObject* pooled = entry.Get();
        if (pooled == nullptr)
            continue;
        if (pooled->IsActive()) {
            destroyQueue_.push_back(entry);
        } else {
            // Handed-back objects become reusable here, in the order in which they are found off.
            PoolFor(CleanNameView(pooled->Owner().Name())).push_back(entry);
        }
    }
    engine::Log::Info("PooledGamePrefabRepository: objectPoolSize:{0}", objectPool_.size());
    for (const auto& [name, pool] : objectPool_)
        engine::Log::Info("PooledGamePrefabRepository: objectPoolSize: {0} - {1}", name, pool.size());
}

size_t PooledGamePrefabRepository::PooledCount(std::string_view name) const {
    auto found = poolIndex_.find(name);
    return found == poolIndex_.end() ? 0 : objectPool_[found->second].second.size();
}

}  // namespace tarnwell::core
