#pragma once
// The game's world over the packaged assets, with a temporary data folder, drawing through a real
// GL ES context on SDL's off-screen surface (none given: a renderer without pixels), and one open
// scene whose scope the game's own common scene installer builds, so the thumbnail service,
// loader and cache are the ones the game wires. A second start is a new world over the same data
// folder.

#include "core/config/IPrefabConfiguration.h"
#include "core/contracts/ui/ISnapshotCache.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISnapshotLoader.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/assets/DataScenes.h"
#include "engine/device/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "game/GameWorld.h"
#include "tests/engine/io/TempFolder.h"


#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwell::ui::testing {

namespace fs = std::filesystem;

class ThumbnailWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kScene = "Thumbnails";

    /// `device` (may be null) outlives the world. `configurations` join the catalogue's.
    ThumbnailWorld(engine::GraphicsDevice* device, const fs::path& dataFolder,
                   std::vector<std::shared_ptr<core::IPrefabConfiguration>> configurations = {}) {
        world = std::make_unique<engine::World>();
        render = &world->AddModule(std::make_unique<engine::RenderSystem>(device));
        engine::InstallerRegistry& installers =
            game::SetUpGameWorld(*world, engine::AssetStore::DefaultRoot(), engine::DataFolder(dataFolder));
        for (auto& config : configurations)
            world->AppScope().Bind<core::IPrefabConfiguration>().FromInstance(config);
        world->RegisterScene(kScene, [this, &installers](engine::Scene& scene) {
            scene.SetScope(std::make_unique<engine::Container>(&world->AppScope(), kScene));
            engine::RunInstallers(*scene.Scope(), {"CommonSceneInstaller"}, installers);
            scene.Scope()->Start();
        });
        world->LoadScene(kScene);
        world->Step(kFrame);
        world->LoadScene("SnapshotScene", engine::LoadSceneMode::Additive);
    }
    ~ThumbnailWorld() { world.reset(); }

    [[nodiscard]] engine::Container& Scope() const { return *world->FindScene(kScene)->Scope(); }
    [[nodiscard]] std::shared_ptr<core::ISnapshotFactory> Factory() const {
        return Scope().Resolve<core::ISnapshotFactory>();
    }
    [[nodiscard]] std::shared_ptr<core::ISnapshotCache> Cache() const {
        return Scope().Resolve<core::ISnapshotCache>();
    }
    [[nodiscard]] std::shared_ptr<core::IGamePrefabRepository> Store() const {
        return Scope().Resolve<core::IGamePrefabRepository>();
    }

    /// Runs the task frame by frame to its end; returns the frames it took.
    int Run(engine::Task task, int maxFrames = 100000) {
        const engine::TaskId id = world->Tasks().Start(std::move(task));
        int frames = 0;
        while (world->Tasks().IsRunning(id)) {
            if (++frames > maxFrames)
                throw std::runtime_error("the task did not end");
            world->Step(kFrame);
        }
        return frames;
    }
    /// Loads the templates of these labels into the scene's template store.
    void Load(std::vector<std::string> labels) { Run(Store()->LoadAssetsGroupsAsync(std::move(labels))); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }

    /// Live root objects named `name` in every loaded scene.
    [[nodiscard]] std::vector<engine::GameObject*> Roots(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (engine::Scene* scene : world->LoadedScenes()) {
            for (engine::GameObject* object : scene->RootObjects()) {
                if (object->Alive() && object->Name() == name)
                    out.push_back(object);
            }
        }
        return out;
    }

    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
};

}  // namespace tarnwell::ui::testing
