#pragma once
// The real "MapBuilder2" scene booted headless over the game's assets: its scene file, installers
// and bootstrap run the editor's Load frame by frame. Levels it saves land in the run's temporary
// data folder, where the level repository reads them back. Input is scripted (mouse and touches)
// and reaches the editor's panels through the interface's pointer handling.

#include "core/contracts/progress/ILevelRepository.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/SceneContext.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "mapbuilder/MapToolBuild2.h"
#include "mapbuilder/TerrainGridSystemFacade.h"
#include "tests/support/TestLevel.h"

#include <memory>
#include <string>

namespace tarnwell_testing {

class MapEditor {
public:
    /// Without a device nothing is drawn, but cameras still see.
    explicit MapEditor(engine::GraphicsDevice* device = nullptr) {
        using namespace tarnwell;
        EngineModules modules;
        modules.render = true;
        modules.device = device;
        if (device != nullptr)
            modules.renderSize = glm::ivec2(1280, 720);
        test.Modules(modules);
        UseGameWorld(test);
        auto source = std::make_unique<engine::ScriptedInput>();
        script = source.get();
        input = &test.world.AddModule(std::make_unique<engine::Input>(std::move(source)));
        ui = &test.world.AddModule(std::make_unique<engine::UiSystem>(test.world));
        levels = test.world.AppScope().Resolve<core::ILevelRepository>();
    }

    /// Opens "MapBuilder2" and steps until the editor has loaded; false after `frames`.
    bool Open(int frames = 600) {
        using namespace tarnwell;
        auto scenes = test.world.AppScope().Resolve<core::ISceneManager>();
        auto context = std::make_shared<core::SceneContext>();
        context->SetCurrentScene("MapBuilder2");
        scenes->SetContext(context);
        test.world.LoadScene("MapBuilder2");
        for (int i = 0; i < frames; ++i) {
            test.Steps(1);
            if (Tool() != nullptr && Tool()->Level() != nullptr)
                return true;
        }
        return false;
    }

    [[nodiscard]] std::shared_ptr<tarnwell::mapbuilder::MapToolBuild2> Tool() const {
        engine::Scene* scene = test.world.ActiveScene();
        if (scene == nullptr || scene->Scope() == nullptr)
            return nullptr;
        return scene->Scope()->TryResolve<tarnwell::mapbuilder::MapToolBuild2>();
    }
    [[nodiscard]] std::shared_ptr<tarnwell::core::ITerrainGridSystem> Grid() const {
        return test.world.ActiveScene()->Scope()->Resolve<tarnwell::core::ITerrainGridSystem>();
    }
    /// Selects the template and clicks the cell, as a tap on the grid does.
    void Place(const std::string& templateKey, int row, int column) const {
        Tool()->SetSelectedButtonData(tarnwell::core::BuildToolButtonData{nullptr, templateKey});
        Tool()->HandleClick(Grid()->CellGetIndex(row, column, false));
    }

    engine::LogCapture log;
    TestWorld test;
    engine::ScriptedInput* script = nullptr;
    engine::Input* input = nullptr;
    engine::UiSystem* ui = nullptr;
    std::shared_ptr<tarnwell::core::ILevelRepository> levels;
};

}  // namespace tarnwell_testing
