/*
 * Fills the zone selection screen with a grid of buttons. Initialize creates the canvas, and Load
 * runs AddButtons, which clears the current level, reads the zones and wraps each one in a load
 * command that carries its pictures. The finished command list goes to the GUI strategy, which
 * draws it on the canvas. Initialize has to come first: while the canvas handle is empty the
 * commands are still built, but no grid is requested.
 */
#include "screens/ZoneUiManager.h"

#include "core/commands/LoadZoneCommand.h"
#include "engine/log/Log.h"
#include "screens/LevelListPictures.h"
#include "screens/ScreenCanvas.h"

#include <algorithm>
#include <utility>

namespace tarnwell::screens {
namespace {

constexpr int kPadding = 30;

}  // namespace

ZoneUiManager::ZoneUiManager(std::shared_ptr<core::IGuiStrategy> guiStrategy,
                             std::shared_ptr<core::ILevelRepository> levels,
                             std::shared_ptr<core::ISceneManager> sceneManager,
                             std::shared_ptr<core::IEventManager> eventManager,
                             std::shared_ptr<core::IUiRepository> uiRepository,
                             std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                             std::shared_ptr<core::ICommandSystem> commandSystem,
                             std::shared_ptr<core::IGameConstructsRepository> constructs,
                             std::shared_ptr<core::ISnapshotFactory> snapshots,
                             std::shared_ptr<core::ILevelProgressRepository> progress,
                             std::shared_ptr<core::ISpriteRepository> sprites, engine::World& world)
    : guiStrategy_(std::move(guiStrategy)),
      levels_(std::move(levels)),
      sceneManager_(std::move(sceneManager)),
      eventManager_(std::move(eventManager)),
      uiRepository_(std::move(uiRepository)),
      navigationCommands_(std::move(navigationCommands)),
      commandSystem_(std::move(commandSystem)),
      constructs_(std::move(constructs)),
      snapshots_(std::move(snapshots)),
      progress_(std::move(progress)),
      sprites_(std::move(sprites)),
      world_(world) {}

void ZoneUiManager::Initialize() {
    canvas_ = ScreenCanvas::CreateGridScreen(world_, *uiRepository_, *guiStrategy_, *constructs_);
}

engine::Task ZoneUiManager::Load() {
    co_await AddButtons();
}

engine::Task ZoneUiManager::AddButtons() {
    // The reference keeps the returned context alive for the whole if statement, and a null
    // context is skipped.
    if (const auto& context = sceneManager_->SceneContext())
        context->SetCurrentLevel(nullptr);

    // The text is set before the step it names, so if that step throws, LoadingContext() still
    // tells how far the load got.
    loadingContext_ = "Getting zones";
    const std::vector<std::string> zones = levels_->GetZones();
    // The command runs at once from a temporary, with no picture or stars because no button shows
    // it. Control then goes on below, so zoneCommands_ is filled for a single zone too.
    if (zones.size() == 1) {
        core::LoadZoneCommand(zones.front(), sceneManager_, eventManager_, commandSystem_, nullptr, {})
            .Execute(std::any());
    }
    // Without this a second Load would append its commands to those of the first.
    zoneCommands_.clear();
    for (const std::string& zone : zones) {
        loadingContext_ = "Getting levels for zone: " + zone;
        const auto levels = levels_->GetLevels(zone);
        core::Picture picture;
        // The null test has to precede the name test. With levels that have no environment, an
        // empty prefab name and a filled one, in that order, the third supplies the thumbnail;
        // with no match the picture stays default.
        const auto pictured = std::find_if(levels.begin(), levels.end(), [](const auto& level) {
            return level->Enviroment() && !level->Enviroment()->EnvironmentPrefabName().empty();
        });
        if (pictured != levels.end())
            picture = LevelListPictures::EnvironmentThumbnail(*snapshots_, **pictured);
        // Stars belong to one level name, so a zone of two levels, or of none, passes an empty
        // list. The size test also makes front() valid.
        std::vector<core::Picture> stars;
        if (levels.size() == 1)
            stars = LevelListPictures::Stars(*progress_, *sprites_, levels.front()->LevelName());
        zoneCommands_.push_back(std::make_shared<core::LoadZoneCommand>(
            zone, sceneManager_, eventManager_, commandSystem_, picture, std::move(stars)));
    }
    if (canvas_.Get() != nullptr) {
        guiStrategy_->CreateGeneralGridMenuSceneUi(
            canvas_->Owner(), LevelListPictures::TopBar(navigationCommands_), zoneCommands_,
            core::UIButtonType::LargeRichPictureButton, 150, 250, kPadding, nullptr, 1, 10);
    }
    // The wait follows the grid request, so Load ends a frame after it.
    co_await engine::NextFrame();
}

}  // namespace tarnwell::screens
