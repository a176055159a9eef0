#pragma once
// The real "Level" scene booted headless over the game's assets: its scene file, installers and
// bootstrap build the scene context's current level frame by frame until LevelLoaded. Levels of a
// test are saved through the level repository into the run's temporary data folder, as the map
// builder saves them. A run may pretend to be a weak device.

#include "core/contracts/progress/ILevelRepository.h"
#include "core/device/IDevice.h"
#include "core/events/EventType.h"
#include "core/events/IEventManager.h"
#include "core/events/Listener.h"
#include "core/levels/Level.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "level/LevelMapGenerator.h"
#include "tests/support/TestLevel.h"

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwell_testing {

class WeakDevice final : public tarnwell::core::IDevice {
public:
    [[nodiscard]] bool IsLowQuality() const override { return true; }
};

/// A level of 29 by 29 empty cells, named and zoned for the repository, with the default camera.
inline std::shared_ptr<tarnwell::core::Level> EmptyLevel(const std::string& name) {
    using namespace tarnwell::core;
    auto grid = [] { return TextGrid(29, 29); };
    TextGrid sky(1, 1);
    sky.At(0, 0) = "Default.skybox";
    auto level = std::make_shared<Level>(grid(), grid(), grid(), grid(), std::nullopt, sky,
                                         "GameCamera.camera", "AutoShoot.playerController");
    level->SetLevelName(name);
    level->SetZone("Tests");
    return level;
}

/// A renderer without pixels, whose cameras still see (the characters' visibility tests answer).
inline EngineModules HeadlessRender() {
    EngineModules modules;
    modules.render = true;
    return modules;
}

class LevelRun {
public:
    /// `modules` adds what the program leaves out.
    explicit LevelRun(bool weakDevice = false, const EngineModules& modules = HeadlessRender()) {
        using namespace tarnwell;
        test.Modules(modules);
        // As the program: drawing over the cameras, after the renderer.
        if (modules.device != nullptr)
            test.world.AddModule(std::make_unique<engine::UiSystem>(test.world));
        engine::InstallerRegistry& installers = UseGameWorld(test);
        installers_ = &installers;
        if (weakDevice) {
            // Bound ahead of the scene's own device, so that the level asks this one.
            const engine::Installer* common = installers.Find("CommonSceneInstaller");
            installers.Register("CommonSceneInstaller", [common = *common](engine::Container& scope) {
                scope.Bind<core::IDevice>().FromInstance(std::make_shared<WeakDevice>());
                common(scope);
            });
        }
        levels = test.world.AppScope().Resolve<core::ILevelRepository>();
        bus = test.world.AppScope().Resolve<core::IEventManager>();
        bus->StartListening(
            core::EventType::LevelLoaded,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr&) { ++loaded; }));
    }

    /// Binds what `bind` binds in every scene opened from now on, ahead of the scene's own services
    /// (the stand-ins of platform services).
    void BindInEveryScene(std::function<void(engine::Container&)> bind) {
        const engine::Installer* common = installers_->Find("CommonSceneInstaller");
        installers_->Register("CommonSceneInstaller",
                              [common = *common, bind = std::move(bind)](engine::Container& scope) {
                                  bind(scope);
                                  common(scope);
                              });
    }

    /// Writes the level where the map builder would, so that the repository finds it.
    void Save(tarnwell::core::ILevel& level) {
        if (!levels->SaveLevel(level))
            throw std::runtime_error("the level was not saved");
    }

    /// Opens "Level" for the level of that name and zone and steps until LevelLoaded (true) or
    /// `frames` have passed (false). Notes every loading text shown on the way.
    bool Open(const std::string& name, const std::string& zone, int frames = 600,
              const std::function<void(tarnwell::level::LevelMapGenerator&)>& atStart = {}) {
        using namespace tarnwell;
        auto scenes = test.world.AppScope().Resolve<core::ISceneManager>();
        auto context = std::make_shared<core::SceneContext>();
        context->SetCurrentScene("Level");
        context->SetCurrentLevel(levels->GetLevel(name, zone).Value());
        scenes->SetContext(context);
        const int before = loaded;
        test.world.LoadScene("Level");
        test.Steps(1);
        if (atStart && Generator() != nullptr)
            atStart(*Generator());
        texts.clear();
        for (int i = 0; i < frames && loaded == before; ++i) {
            if (auto* generator = Generator())
                texts.insert(generator->LoadingContext());
            test.Steps(1);
        }
        if (auto* generator = Generator())
            texts.insert(generator->LoadingContext());
        return loaded > before;
    }

    [[nodiscard]] tarnwell::level::LevelMapGenerator* Generator() const {
        engine::Scene* scene = test.world.ActiveScene();
        if (scene == nullptr || scene->Scope() == nullptr)
            return nullptr;
        return scene->Scope()->TryResolve<tarnwell::level::LevelMapGenerator>().get();
    }
    [[nodiscard]] std::vector<const engine::LogLine*> Errors() const {
        std::vector<const engine::LogLine*> errors;
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error)
                errors.push_back(&line);
        }
        return errors;
    }

    engine::LogCapture log;
    TestWorld test;
    engine::InstallerRegistry* installers_ = nullptr;
    std::shared_ptr<tarnwell::core::ILevelRepository> levels;
    std::shared_ptr<tarnwell::core::IEventManager> bus;
    int loaded = 0;
    std::set<std::string> texts;
};

}  // namespace tarnwell_testing
