/*
 * Builds the level grid for one zone and, where only one choice makes sense, starts a level
 * without waiting for a tap. Control runs from Initialize, which makes the canvas, to Load, which
 * takes the zone from the scene context and awaits ConstructLevelUI. Initialize has to come first,
 * since without a canvas the grid is left out. The automatic starts share the started_ flag
 * through StartOnce, and the build carries on to the grid even after one of them has run.
 */
#include "screens/LevelUiManager.h"

#include "core/commands/LoadLevelCommand.h"
#include "engine/log/Log.h"
#include "screens/LevelListPictures.h"
#include "screens/ScreenCanvas.h"

#include <algorithm>
#include <utility>

namespace tarnwell::screens {
namespace {

constexpr int kPadding = 30;

}  // namespace

// The world is held by reference, so it must outlive this object.
LevelUiManager::LevelUiManager(std::shared_ptr<core::ILevelRepository> levels,
                               std::shared_ptr<core::ISceneManager> sceneManager,
                               std::shared_ptr<core::IEventManager> eventManager,
                               std::shared_ptr<core::IGuiStrategy> guiStrategy,
                               std::shared_ptr<core::IUiRepository> uiRepository,
                               std::shared_ptr<core::ISnapshotFactory> snapshots,
                               std::shared_ptr<core::ICommandSystem> commandSystem,
                               std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                               std::shared_ptr<core::ISpriteRepository> sprites,
                               std::shared_ptr<core::IGameConstructsRepository> constructs,
                               std::shared_ptr<core::ILevelProgressRepository> progress, engine::World& world)
    : levels_(std::move(levels)),
      sceneManager_(std::move(sceneManager)),
      eventManager_(std::move(eventManager)),
      guiStrategy_(std::move(guiStrategy)),
      uiRepository_(std::move(uiRepository)),
      snapshots_(std::move(snapshots)),
      commandSystem_(std::move(commandSystem)),
      navigationCommands_(std::move(navigationCommands)),
      sprites_(std::move(sprites)),
      constructs_(std::move(constructs)),
      progress_(std::move(progress)),
      world_(world) {}

void LevelUiManager::Initialize() {
    canvas_ = ScreenCanvas::CreateGridScreen(world_, *uiRepository_, *guiStrategy_, *constructs_);
}

// With no scene context the zone stays an empty string and is still passed on. ConstructLevelUI
// takes it by value, so the coroutine keeps its own copy.
engine::Task LevelUiManager::Load() {
    std::string zone;
    if (const auto& context = sceneManager_->SceneContext())
        zone = context->CurrentZone();
    co_await ConstructLevelUI(std::move(zone));
}

// A disabled command does not use up the one start, so a later candidate may still run. Nothing
// resets started_, so a second build on the same object starts no further level.
bool LevelUiManager::StartOnce(core::ICommand& command) {
    if (started_ || !command.IsEnabled())
        return false;
    command.Execute(std::any());
    started_ = true;
    return true;
}

engine::Task LevelUiManager::ConstructLevelUI(std::string zone) {
    if (const auto& context = sceneManager_->SceneContext();
        context != nullptr && context->CurrentLevel() != nullptr) {
        // The picture and stars are left empty because this command never becomes a button. It is
        // a local, so it must do its work inside StartOnce.
        core::LoadLevelCommand again(context->CurrentLevel(), sceneManager_, eventManager_, commandSystem_,
                                     nullptr, {});
        StartOnce(again);
    }

    loadingContext_ = "Getting levels";
    const auto levels = levels_->GetLevels(zone);
    // This counts the listed levels before any is read; the check after the loop counts only those
    // that were read and are enabled.
    if (levels.size() == 1) {
        core::LoadLevelCommand only(levels.front(), sceneManager_, eventManager_, commandSystem_, nullptr,
                                    {});
        StartOnce(only);
    }

    levelCommands_.clear();
    for (const auto& listed : levels) {
        loadingContext_ = "Getting level data for level: " + listed->LevelName();
        auto read = levels_->GetLevel(listed->LevelName(), zone);
        // A level that cannot be read is logged and gets no button, so levelCommands_ can be
        // shorter than the list and its indexes need not match.
        if (!read) {
            engine::Log::Error("Zone: {0}", read.Error().message);
            continue;
        }
        const std::shared_ptr<core::ILevel> level = std::move(read).Value();
        levelCommands_.push_back(std::make_shared<core::LoadLevelCommand>(
            level, sceneManager_, eventManager_, commandSystem_,
            LevelListPictures::EnvironmentThumbnail(*snapshots_, *level),
            LevelListPictures::Stars(*progress_, *sprites_, level->LevelName())));
    }
    const auto open = std::count_if(levelCommands_.begin(), levelCommands_.end(),
                                    [](const auto& command) { return command->IsEnabled(); });
    // With five levels and one enabled, open is 1 and that level starts; with none or two enabled
    // the choice is left to the player. The find_if cannot return end here, because the count has
    // just proved a match.
    if (open == 1) {
        StartOnce(**std::find_if(levelCommands_.begin(), levelCommands_.end(),
                                 [](const auto& command) { return command->IsEnabled(); }));
    }

    // Without a canvas the commands are still there for LevelCommands, only the buttons are
    // missing.
    if (canvas_.Get() != nullptr) {
        guiStrategy_->CreateGeneralGridMenuSceneUi(
            canvas_->Owner(), LevelListPictures::TopBar(navigationCommands_), levelCommands_,
            core::UIButtonType::LargeRichPictureButton, 150, 250, kPadding, nullptr, 1, 10);
    }
    co_await engine::NextFrame();
}

}  // namespace tarnwell::screens
