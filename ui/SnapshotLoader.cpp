/*
 * Fills the thumbnail cache ahead of use, one prefab kind after another. For each kind it loads
 * the templates, renders every name the cache lacks in the snapshot scene and unloads that scene
 * again, spreading the work over frames with co_await. LoadAll sets the device quality that the
 * size methods depend on, so it has to run first. At its end the template store is cleared and the
 * scene is left loaded.
 */
#include "ui/SnapshotLoader.h"

#include "core/prefabs/GamePrefabTypeName.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <cassert>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::ui {
namespace {

constexpr const char* kSnapshotScene = "SnapshotScene";

// Returns a copy, with defaults when no settings are found, so settings changed after construction
// are not picked up.
core::GameSettings ReadGameSettings(const core::IPrefabConfigurationProvider& configProvider) {
    const core::GameSettings* settings = core::FindGameSettings(configProvider);
    return settings != nullptr ? *settings : core::GameSettings{};
}

}  // namespace

SnapshotLoader::SnapshotLoader(engine::World& world, std::shared_ptr<core::IGamePrefabRepository> repository,
                               std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                               std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                               std::shared_ptr<core::ISnapshotCache> cache,
                               std::shared_ptr<core::IDevice> device)
    : world_(world),
      repository_(std::move(repository)),
      snapshotFactory_(std::move(snapshotFactory)),
      configProvider_(std::move(configProvider)),
      cache_(std::move(cache)),
      device_(std::move(device)),
      configurationValue_(ReadGameSettings(*configProvider_)) {
    // The settings initialiser has already dereferenced configProvider_, so that pointer must not
    // be null either. It reads the member because the parameter has been moved from.
    assert(repository_ && snapshotFactory_ && cache_ && device_);
}

// A low-quality device overrides any configured value: 128 gives 128 on a normal device but
// kLowQualitySmallSize on a low-quality one. An unset 0 gives kLowQualitySmallSize on both.
int SnapshotLoader::SmallSize() const {
    const int configured = configurationValue_.SmallSpriteResolution;
    return configured == 0 || isLowQualityDevice_ ? kLowQualitySmallSize : configured;
}

int SnapshotLoader::LargeSize() const {
    const int configured = configurationValue_.LargeSpriteResolution;
    return configured == 0 || isLowQualityDevice_ ? kLowQualityLargeSize : configured;
}

engine::Task SnapshotLoader::LoadAll() {
    isLowQualityDevice_ = device_->IsLowQuality();
    for (size_t i = 0; i < kKinds.size(); ++i) {
        const core::GamePrefabType kind = kKinds[i];
        // Drops the templates of the kind before, so that those of different kinds do not pile up
        // in memory.
        if (i > 0)
            repository_->ClearCache();
        LoadScene();
        // Built apart: an initializer list inside a co_await expression trips the compiler.
        std::vector<std::string> label(1, std::string(core::GamePrefabTypeName(kind)));
        co_await repository_->LoadAssetsGroupsAsync(std::move(label));
        // This kind alone is rendered at the large size; the others go through the overload that
        // uses the small one.
        if (kind == core::GamePrefabType::Enviroment) {
            co_await LoadObjectsOfType(kind, LargeSize(), LargeSize());
        } else {
            co_await LoadObjectsOfType(kind);
        }
        // Needed even though each rendering cleans up after itself: when every name was already
        // cached, the scene loaded above is still open.
        co_await CleanupScene();
    }
    repository_->ClearCache();
    // Open for the thumbnail requests of the screens that follow.
    LoadScene();
}

engine::Task SnapshotLoader::LoadObjectsOfType(core::GamePrefabType kind) {
    co_await LoadObjectsOfType(kind, SmallSize(), SmallSize());
}

engine::Task SnapshotLoader::LoadObjectsOfType(core::GamePrefabType kind, int width, int height) {
    // Listed first: the listing reads the template store's cache, which the renderings leave alone.
    std::vector<std::string> names;
    for (const std::string& name : repository_->GetPrefabNamesOfType(kind)) names.push_back(name);
    for (const std::string& name : names) {
        // Asks by name alone, not by size, so a thumbnail already cached is kept when the
        // configured resolution changes. Cached names are skipped without waiting a frame.
        if (cache_->GetTexture(name) != nullptr)
            continue;
        // Does nothing for the first name, as LoadAll has opened the scene; later names need it
        // because CleanupScene unloaded it after the rendering before.
        LoadScene();
        co_await engine::EndOfFrame();
        // Rendered and cached by the service; the picture itself is not needed here.
        (void)snapshotFactory_->CreateSnapshot(name, width, height);
        co_await engine::EndOfFrame();
        co_await CleanupScene();
        co_await engine::EndOfFrame();
    }
    repository_->ClearCache();
    co_await engine::NextFrame();
}

engine::Task SnapshotLoader::CleanupScene() {
    // No collector to run here: the instances and cameras of a rendering go with the scene.
    co_await engine::EndOfFrame();
    co_await UnloadScene();
    co_await engine::EndOfFrame();
}

engine::Task SnapshotLoader::UnloadScene() {
    if (!world_.IsSceneLoaded(kSnapshotScene)) {
        // Waits a frame even with nothing to unload, so callers give up control at least once on
        // either path.
        co_await engine::NextFrame();
        co_return;
    }
    const std::shared_ptr<engine::AsyncOperation> unload = world_.UnloadSceneAsync(kSnapshotScene);
    while (!unload->IsDone()) co_await engine::NextFrame();
    co_await engine::NextFrame();
}

void SnapshotLoader::LoadScene() {
    // The check keeps an additive load from adding a second copy of the scene, so this may be
    // called at any time.
    if (!world_.IsSceneLoaded(kSnapshotScene))
        world_.LoadScene(kSnapshotScene, engine::LoadSceneMode::Additive);
}

}  // namespace tarnwell::ui
