#pragma once
// The test world for the template store and pool: the asset store over a content folder, the
// audio components registered, a "Level" scene whose scope binds the store and the pool.

#include "core/prefabs/EntityComposers.h"
#include "core/prefabs/GamePrefabRepository.h"
#include "core/prefabs/PooledGamePrefabRepository.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <memory>

namespace tarnwell::core::testing {

using tarnwell_testing::Borrow;

/// The game's first templates (its "GameObjects" and "GameConstructs" folders), copied apart from
/// the rest of the content so that whole-label listings stay small.
/// The copy lasts as long as the test program.
inline std::filesystem::path FirstTemplates() {
    namespace fs = std::filesystem;
    static const testing_io::TempFolder copy;
    const fs::path& root = copy.Path();
    for (const char* folder : {"Prefabs/GameObjects", "Prefabs/GameConstructs"}) {
        fs::create_directories(root / folder);
        fs::copy(engine::AssetStore::DefaultRoot() / folder, root / folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    return root;
}

struct PrefabWorld {
    tarnwell_testing::TestWorld built;
    engine::World& world = built.world;
    engine::AssetStore* assets = nullptr;
    engine::Scene* scene = nullptr;
    std::shared_ptr<EntityComposers> composers = std::make_shared<EntityComposers>();

    explicit PrefabWorld(const std::filesystem::path& root = engine::AssetStore::DefaultRoot()) {
        built.Modules({.assets = root,
                       .components = {engine::RegisterAudioComponents, engine::RegisterRenderComponents},
                       .bindEngine = true});
        assets = built.assets;
        scene = &built.Scene("Level", true);
        engine::Container& scope = built.Scope();
        scope.Bind<EntityComposers>().FromInstance(composers);
        scope.Bind<IGamePrefabRepository, GamePrefabRepository>().To<GamePrefabRepository>().AsSingle();
        scope.Bind<IPooledGamePrefabRepository, engine::ILateTickable, PooledGamePrefabRepository>()
            .To<PooledGamePrefabRepository>()
            .AsSingle();
    }

    void Start() { scene->Scope()->Start(); }
    GamePrefabRepository& Store() { return *scene->Scope()->Resolve<GamePrefabRepository>(); }
    PooledGamePrefabRepository& Pool() { return *scene->Scope()->Resolve<PooledGamePrefabRepository>(); }

    /// Runs a task of the caller's kind to its end, one 20 ms frame at a time; the frames it took.
    int Run(engine::Task task, int limit = 500) {
        const engine::TaskId id = world.Tasks().Start(std::move(task));
        int frames = 0;
        while (world.Tasks().IsRunning(id) && frames < limit) {
            world.Step(0.02f);
            ++frames;
        }
        return frames;
    }
};

}  // namespace tarnwell::core::testing
