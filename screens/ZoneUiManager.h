/*
 * Declares a screen service that works in two phases: Initialize creates the canvas and Load fills
 * it with buttons. Between them they share the canvas handle, and each load replaces the command
 * list and the progress text that the accessors expose. The services are shared pointers, while
 * the world is a plain reference owned elsewhere.
 */
#pragma once
// The loader of "Zones": one picture button per zone under a top bar with "Main Menu". A game of
// a single zone goes straight on to it. The screen keeps nothing between visits.

#include "core/commands/ICommandSystem.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/IZoneUiManager.h"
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

// Inject names the dependencies in the order of the constructor's parameters, so a dependency
// added or moved in one has to change in the other as well.
class ZoneUiManager final : public core::IZoneUiManager, public engine::IInitializable {
public:
    using Inject =
        engine::Deps<core::IGuiStrategy, core::ILevelRepository, core::ISceneManager, core::IEventManager,
                     core::IUiRepository, engine::All<core::INavigationCommand>, core::ICommandSystem,
                     core::IGameConstructsRepository, core::ISnapshotFactory, core::ILevelProgressRepository,
                     core::ISpriteRepository, engine::Borrowed<engine::World>>;

    // Two parameters differ from the plain shared services: the navigation commands arrive as a
    // list, matching engine::All, and the world as a reference, matching engine::Borrowed.
    ZoneUiManager(std::shared_ptr<core::IGuiStrategy> guiStrategy,
                  std::shared_ptr<core::ILevelRepository> levels,
                  std::shared_ptr<core::ISceneManager> sceneManager,
                  std::shared_ptr<core::IEventManager> eventManager,
                  std::shared_ptr<core::IUiRepository> uiRepository,
                  std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                  std::shared_ptr<core::ICommandSystem> commandSystem,
                  std::shared_ptr<core::IGameConstructsRepository> constructs,
                  std::shared_ptr<core::ISnapshotFactory> snapshots,
                  std::shared_ptr<core::ILevelProgressRepository> progress,
                  std::shared_ptr<core::ISpriteRepository> sprites, engine::World& world);

    /// The leftovers removed, the two canvases, the dialog host and the sky.
    void Initialize() override;
    // Call it after Initialize. It can run again, because the command list is cleared and rebuilt.
    engine::Task Load() override;
    // Stays 0 during and after a load, so it can't be used to detect completion; await the task
    // instead.
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }

    // Can be null, so test the result before use, as AddButtons does.
    [[nodiscard]] engine::Canvas* Canvas() const { return canvas_.Get(); }
    /// The zone buttons' commands of the last build, in zone order.
    [[nodiscard]] const std::vector<std::shared_ptr<core::ICommand>>& ZoneCommands() const {
        // This refers to the member itself. The next Load clears it, so copy the list if it must
        // last longer.
        return zoneCommands_;
    }

private:
    // A coroutine that works on the members through this, so the manager has to stay alive while
    // it runs.
    engine::Task AddButtons();

    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::ILevelRepository> levels_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    // Turned into the top bar by LevelListPictures, apart from the zone commands in the grid.
    std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands_;
    std::shared_ptr<core::ICommandSystem> commandSystem_;
    std::shared_ptr<core::IGameConstructsRepository> constructs_;
    std::shared_ptr<core::ISnapshotFactory> snapshots_;
    std::shared_ptr<core::ILevelProgressRepository> progress_;
    std::shared_ptr<core::ISpriteRepository> sprites_;
    // Not owned: the world has to outlive this object.
    engine::World& world_;
    engine::Handle<engine::Canvas> canvas_;
    std::vector<std::shared_ptr<core::ICommand>> zoneCommands_;
    // Not reset at the end: after a load it names the last zone read, or "Getting zones" if there
    // were none.
    std::string loadingContext_;
};

}  // namespace tarnwell::screens
