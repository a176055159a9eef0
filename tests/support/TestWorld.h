#pragma once
// The one headless world of the tests: a temporary data folder, the engine modules a test asks
// for, the event bus, the configurations, a scene with or without its scope, and the
// frame-stepping helpers. Every fixture is a short set of options over it. A level as the game
// builds it comes from the game's own set-up and installers (tests/support/TestLevel.h), not from
// a copy of them.
//
// The data folder is the first member, so it is removed last: after the world, whose scopes may
// still write saves while they end.

#include "core/config/IPrefabConfiguration.h"
#include "core/config/PrefabConfigurationBase.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/events/EventManager.h"
#include "core/events/IEventManager.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/fx/FxSystem.h"
#include "engine/ik/IkSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "tests/engine/io/TempFolder.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell_testing {

using Configurations = std::vector<std::shared_ptr<const tarnwell::core::IPrefabConfiguration>>;

/// A configuration filled by the test.
class TestConfig final : public tarnwell::core::PrefabConfigurationBase {
public:
    explicit TestConfig(std::string name) : PrefabConfigurationBase(std::move(name)) {}
    template <class T>
    TestConfig& Set(tarnwell::core::Config key, T value) {
        AddConfig(key, std::move(value));
        return *this;
    }
};

/// Lends an object the world owns to a container, which must not delete it.
template <class T>
std::shared_ptr<T> Borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

/// What TestWorld::Modules() adds, in this order: asset store, renderer, animation, IK, physics,
/// navigation, particles.
struct EngineModules {
    /// The asset store over this folder; none: no store.
    std::optional<std::filesystem::path> assets = std::nullopt;
    bool render = false;
    /// With render: the device (none: no pixels, but cameras still see) and the drawing size
    /// (none: the renderer's own).
    engine::GraphicsDevice* device = nullptr;
    std::optional<glm::ivec2> renderSize = std::nullopt;
    bool animation = false;
    bool ik = false;
    bool physics = false;
    bool navigation = false;
    bool fx = false;
    /// The component registrations that templates and scenes need.
    std::vector<void (*)(engine::ComponentRegistry&)> components = {};
    /// The world, its clock and the asset store in the application scope, as the template store
    /// and the composers resolve them.
    bool bindEngine = false;
};

class TestWorld {
public:
    static constexpr float kStep = 0.02f;

    TestWorld() = default;
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    testing_io::TempFolder data;
    engine::World world;
    engine::AssetStore* assets = nullptr;
    engine::RenderSystem* render = nullptr;
    engine::AnimationSystem* animation = nullptr;
    engine::IkSystem* ik = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::NavigationSystem* nav = nullptr;
    engine::Scene* scene = nullptr;
    std::shared_ptr<tarnwell::core::IEventManager> bus;
    std::shared_ptr<tarnwell::core::PrefabConfigurationProvider> configs;

    /// Registers the components and adds the modules asked for; call once, first.
    void Modules(const EngineModules& modules) {
        for (auto* registration : modules.components) registration(world.Registry());
        if (modules.assets)
            assets =
                &world.AddModule(std::make_unique<engine::AssetStore>(*modules.assets, world.Registry()));
        if (modules.render) {
            auto made = modules.renderSize
                            ? std::make_unique<engine::RenderSystem>(modules.device, *modules.renderSize)
                            : std::make_unique<engine::RenderSystem>();
            render = &world.AddModule(std::move(made));
        }
        if (modules.animation)
            animation = &world.AddModule(std::make_unique<engine::AnimationSystem>(assets));
        if (modules.ik)
            ik = &world.AddModule(std::make_unique<engine::IkSystem>());
        if (modules.physics)
            physics = &world.AddModule(std::make_unique<engine::PhysicsWorld>());
        if (modules.navigation)
            nav = &world.AddModule(std::make_unique<engine::NavigationSystem>());
        if (modules.fx)
            world.AddModule(std::make_unique<engine::FxSystem>());
        if (modules.bindEngine) {
            engine::Container& app = world.AppScope();
            app.Bind<engine::World>().FromInstance(Borrow(world));
            app.Bind<engine::Clock>().FromInstance(Borrow(world.GetClock()));
            if (assets != nullptr)
                app.Bind<engine::AssetStore>().FromInstance(Borrow(*assets));
        }
    }

    /// A bus of the test's own on the world's clock (a level scene takes the game's instead).
    const std::shared_ptr<tarnwell::core::IEventManager>& OwnBus() {
        // The clock lives as long as the world, which outlives the bus.
        bus = std::make_shared<tarnwell::core::EventManager>(world.GetClock());
        return bus;
    }

    /// The configuration lookup over `all`, replacing the one before.
    const std::shared_ptr<tarnwell::core::PrefabConfigurationProvider>& Configure(Configurations all) {
        configs = std::make_shared<tarnwell::core::PrefabConfigurationProvider>(std::move(all));
        return configs;
    }

    /// A new scene, made active; with `withScope` it has a scene scope under the application
    /// scope, not started yet, so that the fixture binds into it first.
    engine::Scene& Scene(const std::string& name, bool withScope = false) {
        scene = &world.CreateEmptyScene(name);
        if (withScope)
            scene->SetScope(std::make_unique<engine::Container>(&world.AppScope(), name));
        return *scene;
    }
    [[nodiscard]] engine::Container& Scope() const { return *scene->Scope(); }

    /// Runs a task to its end, one frame at a time; false when `limit` frames were not enough.
    bool Run(engine::Task task, int limit = 2000) {
        const engine::TaskId id = world.Tasks().Start(std::move(task));
        for (int frames = 0; world.Tasks().IsRunning(id); ++frames) {
            if (frames >= limit)
                return false;
            world.Step(kStep);
        }
        return true;
    }
    /// Frames of exactly one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }
    /// Frames of one fixed step until `seconds` of game time have passed.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) world.Step(kStep);
    }
};

}  // namespace tarnwell_testing
