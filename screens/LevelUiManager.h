#pragma once
// The loader of "Zone": one picture button per level of the zone in the scene context, with the
// stars each has earned, under a top bar with "Main Menu" and "Zones". It starts a level by
// itself when the context already holds one, when the zone has a single level, or when exactly
// one of its levels is open; the first of these that starts a level ends the others, so one
// build never asks for two loads.

#include "core/commands/ICommandSystem.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/ILevelUiManager.h"
#include "core/scene/INavigationCommand.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::screens {

class LevelUiManager final : public core::ILevelUiManager, public engine::IInitializable {
public:
    using Inject = engine::Deps<core::ILevelRepository, core::ISceneManager, core::IEventManager,
                                core::IGuiStrategy, core::IUiRepository, core::ISnapshotFactory,
                                core::ICommandSystem, engine::All<core::INavigationCommand>,
                                core::ISpriteRepository, core::IGameConstructsRepository,
                                core::ILevelProgressRepository, engine::Borrowed<engine::World>>;

    LevelUiManager(std::shared_ptr<core::ILevelRepository> levels,
                   std::shared_ptr<core::ISceneManager> sceneManager,
                   std::shared_ptr<core::IEventManager> eventManager,
                   std::shared_ptr<core::IGuiStrategy> guiStrategy,
                   std::shared_ptr<core::IUiRepository> uiRepository,
                   std::shared_ptr<core::ISnapshotFactory> snapshots,
                   std::shared_ptr<core::ICommandSystem> commandSystem,
                   std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                   std::shared_ptr<core::ISpriteRepository> sprites,
                   std::shared_ptr<core::IGameConstructsRepository> constructs,
                   std::shared_ptr<core::ILevelProgressRepository> progress, engine::World& world);

    /// The leftovers removed, the two canvases, the dialog host and the sky.
    void Initialize() override;
    /// The zone of the scene context built.
    engine::Task Load() override;
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }
    engine::Task ConstructLevelUI(std::string zone);

    [[nodiscard]] engine::Canvas* Canvas() const { return canvas_.Get(); }
    /// The level buttons' commands of the last build, in level order.
    [[nodiscard]] const std::vector<std::shared_ptr<core::ICommand>>& LevelCommands() const {
        return levelCommands_;
    }

private:
    /// Runs the command at once unless a level was started already; true when it ran.
    bool StartOnce(core::ICommand& command);

    std::shared_ptr<core::ILevelRepository> levels_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::ISnapshotFactory> snapshots_;
    std::shared_ptr<core::ICommandSystem> commandSystem_;
    std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands_;
    std::shared_ptr<core::ISpriteRepository> sprites_;
    std::shared_ptr<core::IGameConstructsRepository> constructs_;
    std::shared_ptr<core::ILevelProgressRepository> progress_;
    engine::World& world_;
    engine::Handle<engine::Canvas> canvas_;
    std::vector<std::shared_ptr<core::ICommand>> levelCommands_;
    bool started_ = false;
    std::string loadingContext_;
};

}  // namespace tarnwell::screens
