#include "game/GameWorld.h"

#include "core/prefabs/Layers.h"
#include "core/wiring/CoreComponents.h"
#include "engine/assets/DataScenes.h"
#include "engine/audio/AudioComponents.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiToolkitComponents.h"
#include "game/CommonProjectInstaller.h"
#include "game/GameInstallers.h"
#include "ui/GameUiComponents.h"

#include <exception>
#include <memory>

namespace tarnwell::game {
namespace {

// Gives the installer registry the world's lifetime: data scenes look installers up in it
// whenever a scene opens.
class InstallerModule final : public engine::WorldModule {
public:
    engine::InstallerRegistry installers;
};

// Quality levels of a world that renders nothing (headless tools and tests).
class QualityModule final : public engine::WorldModule {
public:
    engine::QualitySettings quality;
};

// The world owns these; the container hands them out without owning them.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

}  // namespace

engine::InstallerRegistry& SetUpGameWorld(engine::World& world, const std::filesystem::path& assetsRoot) {
    engine::ComponentRegistry& registry = world.Registry();
    engine::RegisterRenderComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterUiToolkitComponents(registry);
    core::RegisterCoreComponents(registry);
    ui::RegisterGameUiComponents(registry);

    for (core::Layers layer : core::kNamedLayers) {
        world.Layers().Set(static_cast<int>(layer), std::string(core::LayerName(layer)));
    }

    auto& assets = world.AddModule(std::make_unique<engine::AssetStore>(assetsRoot, registry));
    auto& installers = world.AddModule(std::make_unique<InstallerModule>()).installers;
    RegisterGameInstallers(installers);
    engine::RegisterDataScenes(world, assets, installers);

    engine::Container& app = world.AppScope();
    app.Bind<engine::World>().FromInstance(Borrowed(world));
    app.Bind<engine::Clock>().FromInstance(Borrowed(world.GetClock()));
    app.Bind<engine::AssetStore>().FromInstance(Borrowed(assets));
    auto* render = world.FindModule<engine::RenderSystem>();
    engine::QualitySettings& quality =
        render != nullptr ? render->Quality() : world.AddModule(std::make_unique<QualityModule>()).quality;
    app.Bind<engine::QualitySettings>().FromInstance(Borrowed(quality));
    try {
        CommonProjectInstaller(app);
    } catch (const std::exception& e) {
        engine::Log::Error("The application scope could not be built: {0}", e.what());
    }
    app.Start();
    return installers;
}

}  // namespace tarnwell::game
