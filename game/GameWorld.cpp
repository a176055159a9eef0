/*
 * Prepares a world so that scenes can open in it, then opens the first one. SetUpGameWorld works
 * in stages that build on each other: component types and layer names, then modules, then
 * installers and data scenes, and last the application scope, whose platform bindings point at
 * those modules. OpenFirstScene needs the scene manager bound in that scope, so it has to come
 * after SetUpGameWorld.
 */
#include "game/GameWorld.h"

#include "actors/ActorComponents.h"
#include "core/prefabs/Layers.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/SceneContext.h"
#include "core/wiring/CoreComponents.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/DataScenes.h"
#include "engine/audio/AudioComponents.h"
#include "engine/cameras/CameraComponents.h"
#include "engine/cameras/VirtualCameraRegistry.h"
#include "engine/fx/FxSystem.h"
#include "engine/grid/GridComponents.h"
#include "engine/ik/IkSolvers.h"
#include "engine/ik/IkSystem.h"
#include "engine/input/ControllerRumble.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/log/Log.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdService.h"
#include "engine/services/Analytics.h"
#include "engine/services/GameServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiToolkitComponents.h"
#include "feedback/FeedbackComponents.h"
#include "game/CommonProjectInstaller.h"
#include "game/GameInstallers.h"
#include "inventory/items/InventoryComponents.h"
#include "inventory/world/WorldItemComponents.h"
#include "level/LevelComponents.h"
#include "mapbuilder/MapBuilderComponents.h"
#include "progress/ProgressComponents.h"
#include "ui/GameUiComponents.h"

#include <exception>
#include <memory>

namespace tarnwell::game {
namespace {

// Gives the installer registry the world's lifetime: data scenes look installers up in it
// whenever a scene opens.
class InstallerModule final : public engine::WorldModule {
public:
    // SetUpGameWorld returns a reference to this member, so it is valid only while the world keeps
    // the module.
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
    // Uses the aliasing constructor with an empty owner: the pointer is not null, yet it counts no
    // references and deletes nothing. The object must therefore outlive every copy, which holds
    // for modules as long as the world does.
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// A module the world already has (a test's steered stand-in), else a new default one.
template <class M>
M& ModuleOf(engine::World& world) {
    if (M* present = world.FindModule<M>())
        return *present;
    return world.AddModule(std::make_unique<M>());
}

}  // namespace

engine::InstallerRegistry& SetUpGameWorld(engine::World& world, const std::filesystem::path& assetsRoot,
                                          const engine::DataFolder& dataFolder) {
    engine::ComponentRegistry& registry = world.Registry();
    engine::RegisterRenderComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterUiToolkitComponents(registry);
    engine::RegisterAnimationComponents(registry);
    engine::RegisterIkComponents(registry);
    engine::RegisterFxComponents(registry);
    engine::RegisterGridComponents(registry);
    engine::RegisterCameraComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterNavComponents(registry);
    core::RegisterCoreComponents(registry);
    ui::RegisterGameUiComponents(registry);
    actors::RegisterActorComponents(registry);
    feedback::RegisterFeedbackComponents(registry);
    inventory::RegisterWorldItemComponents(registry);
    inventory::RegisterInventoryComponents(registry);
    level::RegisterLevelComponents(registry);
    mapbuilder::RegisterMapBuilderComponents(registry);
    progress::RegisterProgressComponents(registry);

    // A layer's enum value is its index in the world's table, so renumbering core::Layers moves
    // the names along with it.
    for (core::Layers layer : core::kNamedLayers) {
        world.Layers().Set(static_cast<int>(layer), std::string(core::LayerName(layer)));
    }

    // The store takes the registry filled above, and the animation system keeps to this same store
    // by pointer; hence the order of these steps.
    auto& assets = world.AddModule(std::make_unique<engine::AssetStore>(assetsRoot, registry));
    world.AddModule(std::make_unique<engine::AnimationSystem>(&assets));
    world.AddModule(std::make_unique<engine::IkSystem>());
    world.AddModule(std::make_unique<engine::FxSystem>());
    ModuleOf<engine::PhysicsWorld>(world);
    ModuleOf<engine::NavigationSystem>(world);
    ModuleOf<engine::VirtualCameraRegistry>(world);
    // ModuleOf does not fit here, because the module is looked up as HapticFeedback while the
    // default object is a ControllerRumble. The same goes for AdService and LocalAdService below.
    if (world.FindModule<engine::HapticFeedback>() == nullptr)
        world.AddModule<engine::HapticFeedback>(std::make_unique<engine::ControllerRumble>());
    auto& installers = world.AddModule(std::make_unique<InstallerModule>()).installers;
    RegisterGameInstallers(installers);
    engine::RegisterDataScenes(world, assets, installers);

    engine::Container& app = world.AppScope();
    app.Bind<engine::World>().FromInstance(Borrowed(world));
    app.Bind<engine::Clock>().FromInstance(Borrowed(world.GetClock()));
    app.Bind<engine::AssetStore>().FromInstance(Borrowed(assets));
    // The folder is copied into an object of its own, since the parameter may refer to a
    // temporary: the default argument lives only until the caller's statement ends.
    app.Bind<engine::DataFolder>().FromInstance(std::make_shared<engine::DataFolder>(dataFolder));
    app.Bind<engine::SaveStorage>().FromInstance(std::make_shared<engine::SaveStorage>(dataFolder));
    app.Bind<engine::BackgroundWriter>().FromInstance(std::make_shared<engine::BackgroundWriter>(dataFolder));
    auto* render = world.FindModule<engine::RenderSystem>();
    // With a render module, its own quality levels are shared, so a change made through the
    // container reaches the renderer. Only without one does the second branch run and add a
    // QualityModule to hold them.
    engine::QualitySettings& quality =
        render != nullptr ? render->Quality() : world.AddModule(std::make_unique<QualityModule>()).quality;
    app.Bind<engine::QualitySettings>().FromInstance(Borrowed(quality));
    ModuleOf<engine::TweenSystem>(world);
    // No advertising network runs on the desktop: the local service has nothing ready.
    if (world.FindModule<engine::AdService>() == nullptr)
        world.AddModule<engine::AdService>(std::make_unique<engine::LocalAdService>());
    app.Bind<engine::AdService>().FromInstance(Borrowed(*world.FindModule<engine::AdService>()));
    app.Bind<engine::GameServices>().FromInstance(Borrowed(ModuleOf<engine::GameServices>(world)));
    app.Bind<engine::Analytics>().FromInstance(Borrowed(ModuleOf<engine::Analytics>(world)));
    // Read only when first asked for, by development builds.
    app.Bind<engine::PreferenceStore>().FromMethod<engine::PreferenceStore>(
        [folder = dataFolder](engine::Container&) {
            // Works on the lambda's own copy of the folder, because this may run long after
            // SetUpGameWorld has returned.
            return std::make_shared<engine::PreferenceStore>(folder);
        });
    // A throw skips the bindings that were still to come, but nothing here undoes the earlier
    // ones, and the scope is started either way. Start itself is outside the try, so its
    // exceptions reach the caller.
    try {
        CommonProjectInstaller(app);
    } catch (const std::exception& e) {
        engine::Log::Error("The application scope could not be built: {0}", e.what());
    }
    app.Start();
    return installers;
}

void OpenFirstScene(engine::World& world, const std::string& scene) {
    if (scene != kFirstScene) {
        // The context has to be set before the scene loads, because its installers check it. For
        // "Level", LevelSceneInstaller finds that name and binds its services; without the context
        // it would return at once. "SignIn" skips this step.
        auto context = std::make_shared<core::SceneContext>();
        context->SetCurrentScene(scene);
        world.AppScope().Resolve<core::ISceneManager>()->SetContext(context);
    }
    world.LoadScene(scene);
}

}  // namespace tarnwell::game
