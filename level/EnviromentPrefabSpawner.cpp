/*
 * Picks a spawn count from the device quality, repeats the configured prefab names up to that
 * count, and hands the list to a temporary spawner that places them around the owner.
 */
#include "level/EnviromentPrefabSpawner.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "level/SequentialPrefabSpawner.h"

#include <utility>

namespace tarnwell::level {

EnviromentPrefabSpawner::EnviromentPrefabSpawner(
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository, engine::Container& container,
    std::shared_ptr<core::IDevice> device)
    : prefabRepository_(std::move(prefabRepository)), container_(container), device_(std::move(device)) {}

std::vector<std::string> EnviromentPrefabSpawner::CycledNames(const core::SpawnSettings& settings,
                                                              int count) {
    std::vector<std::string> names;
    if (count <= 0 || settings.Prefabs.empty())
        return names;
    names.reserve(static_cast<size_t>(count));
    // The index wraps by modulo: with 3 names A, B, C and a count of 5 the list is A, B, C, A, B.
    for (size_t i = 0; names.size() < static_cast<size_t>(count); ++i)
        names.push_back(settings.Prefabs[i % settings.Prefabs.size()]);
    return names;
}

engine::Task EnviromentPrefabSpawner::SpawnPrefabs(core::SpawnSettings settings) {
    // With no device service the larger count applies.
    const int count =
        device_ != nullptr && device_->IsLowQuality() ? settings.MinSpawnCount : settings.MaxSpawnCount;
    std::vector<std::string> names = CycledNames(settings, count);
    engine::Log::Info("EnviromentPrefabSpawner: Spawning {0} environmental unit actors.", names.size());
    // The spawner lives in this coroutine's frame, and awaiting it keeps it alive until every name
    // has been handled.
    SequentialPrefabSpawner spawner(prefabRepository_, container_);
    co_await spawner.SpawnObjects(std::move(names), Owner().GetTransform().Position());
}

}  // namespace tarnwell::level
