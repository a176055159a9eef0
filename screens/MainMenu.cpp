// The flat menu is built in one pass once its asset groups are in: the model stands on the
// interface layer inside the main canvas, so the interface camera draws it with the buttons, and
// the screen's shape decides its scale.

#include "screens/MainMenu.h"

#include "core/contracts/progress/IChestRepository.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/PanelRectExtensions.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "screens/MainMenuChestBar.h"
#include "screens/MainMenuPanels.h"
#include "screens/ModelScreen.h"
#include "screens/PlayerModelPanel.h"
#include "screens/PlayerScale.h"
#include "screens/ScreenCanvas.h"

#include <array>

namespace tarnwell::screens {
namespace {

using core::PivotPresets;
using engine::TextAnchor;

// Load waits for these groups before it builds the menu. The array takes its size from the list,
// so a name can be added without changing a count.
constexpr std::array kAssetGroups{"Platform", "Weapon", "Visual", "Chest"};

}  // namespace

// The container is kept beyond construction, because the chest services are resolved from it
// during the menu build and the rewards canvas is made with it. It and the world must therefore
// outlive the menu.
MainMenu::MainMenu(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                   std::shared_ptr<core::IGuiStrategy> guiStrategy,
                   std::shared_ptr<core::IUiRepository> uiRepository,
                   std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                   std::shared_ptr<core::IGameConstructsRepository> gameConstructRepository,
                   std::shared_ptr<core::ISoundDriver> soundDriver,
                   std::shared_ptr<core::IEventManager> eventManager,
                   std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo,
                   std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                   std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                   std::shared_ptr<core::ISpriteRepository> spriteRepository,
                   std::shared_ptr<core::ISceneManager> sceneManager,
                   std::shared_ptr<core::IPlayerStatisticsRepository> statisticsRepository,
                   std::shared_ptr<core::IGestures> gestures, engine::Container& container,
                   engine::World& world)
    : menuItems_(std::move(navigationCommands)),
      guiStrategy_(std::move(guiStrategy)),
      uiRepository_(std::move(uiRepository)),
      prefabRepository_(std::move(prefabRepository)),
      gameConstructRepository_(std::move(gameConstructRepository)),
      soundDriver_(std::move(soundDriver)),
      eventManager_(std::move(eventManager)),
      animationRepo_(std::move(animationRepo)),
      configProvider_(std::move(configProvider)),
      inventoryRepository_(std::move(inventoryRepository)),
      spriteRepository_(std::move(spriteRepository)),
      sceneManager_(std::move(sceneManager)),
      statisticsRepository_(std::move(statisticsRepository)),
      gestures_(std::move(gestures)),
      container_(container),
      world_(world),
      lastScreenWidth_(static_cast<float>(ScreenCanvas::ScreenSize(world).x)) {}

// The flag is set at the very end, so a second call returns at once, while a call that was cut
// short by an exception can be made again.
void MainMenu::Initialize() {
    if (initialised_)
        return;
    // The clearing stays ahead of everything else, so that it cannot catch the canvases, sky and
    // music created further down.
    ScreenCanvas::DestroyLeftovers(world_, {".uicanvas", ".skybox", ".audioclip"});
    loadingContext_ = "Initialising UI";
    canvas_ = ScreenCanvas::Create(*uiRepository_, "MainCanvas");
    backgroundCanvas_ = ScreenCanvas::CreateBackground(*uiRepository_, *guiStrategy_, 30);
    // A missing background canvas only skips the renaming, and the setup goes on.
    if (engine::Canvas* background = backgroundCanvas_.Get())
        background->Owner().SetName("BackgroundCanvas");
    uiRepository_->GetPrefabInstance(ScreenCanvas::kSkybox);
    if (auto host = gameConstructRepository_->GetPrefabInstance(ScreenCanvas::kDialogHost); !host)
        engine::Log::Warning("MainMenu: no dialog host, so no chest dialogs: {0}", host.Error().message);
    soundDriver_->PlayAudioClip(ScreenCanvas::kMenuMusic, false);
    // The settings must be in before Load, which passes them to the asset loading and then picks
    // the rich or the simple menu by them.
    ModelScreen::ReadSettings("MainMenu", *configProvider_, gameSettings_);
    MainMenuPanels::AnnounceBalances(*inventoryRepository_, *statisticsRepository_);
    initialised_ = true;
}

// The build itself has no wait in it, so the menu appears whole. loaded_ follows it, because Tick
// would otherwise reach for a model that is not there yet.
engine::Task MainMenu::Load() {
    co_await ModelScreen::LoadMenuAssets(*animationRepo_, *prefabRepository_, kAssetGroups, gameSettings_,
                                         loadingContext_);
    LoadMenuItems();
    loaded_ = true;
    co_await engine::NextFrame();
}

// The panels join the vertical main panel in the order of the calls: money, then the model and the
// menu row or the simple menu, then the chests. Moving a call therefore moves its row. Without a
// main canvas nothing is built, not even the rewards canvas.
void MainMenu::LoadMenuItems() {
    if (canvas_.Get() == nullptr)
        return;
    engine::GameObject& mainPanel = guiStrategy_->GetVerticalPanel(
        TextAnchor::MiddleCenter, PivotPresets::MiddleCenter, 30, 9, std::nullopt, true);
    mainPanel.SetParent(&canvas_->Owner(), false);
    mainPanel.SetName("Main Panel");

    MainMenuPanels::AddMoneyPanel(mainPanel, 100, *guiStrategy_, *spriteRepository_, sceneManager_,
                                  eventManager_);
    // Only the rich menu has a character. In the simple one modelPanel_ stays as it was
    // constructed, so Tick passes on whatever its empty handles give.
    if (gameSettings_.IsRichMenu) {
        CreatePlayerPanel(mainPanel);
        CreateMenuPanel(mainPanel);
    } else {
        MainMenuPanels::AddSimpleMenuPanel(mainPanel, *guiStrategy_, menuItems_);
    }
    CreateChestBottomPanel(mainPanel);
    // The rewards canvas keeps the interface camera it was made with.
    rewards_ = std::make_shared<RewardsCanvas>(container_);
    rewards_->CreateRewardsCanvas(nullptr);
}

// The panel is put under the main panel before the model is scaled, so the fit works on the panel
// in its final parent. The camera is not fitted here as on the loadout screen; the first Tick
// after loading does that.
void MainMenu::CreatePlayerPanel(engine::GameObject& mainPanel) {
    modelPanel_ =
        PlayerModelPanel::Create("MainMenu", {.preferredHeight = 500.0f}, *guiStrategy_, *uiRepository_,
                                 *prefabRepository_, *inventoryRepository_, gameSettings_, container_);
    modelPanel_.panel->SetParent(&mainPanel, false);
    SetPlayerScale();
}

// The row asks for a height of 200 whatever the number of commands, so an empty list leaves an
// empty row of that height.
void MainMenu::CreateMenuPanel(engine::GameObject& mainPanel) {
    engine::GameObject& panel = guiStrategy_->GetHorizontalPanel(
        TextAnchor::MiddleCenter, true, PivotPresets::MiddleCenter, 9, 9, std::nullopt, false);
    panel.SetParent(&mainPanel, false);
    panel.SetName("MenuPanel");
    ScreenCanvas::LayoutOf(panel).preferredHeight = 200;
    for (const auto& command : menuItems_)
        guiStrategy_->AddButtonTo(command, panel, core::UIButtonType::MainButton, 90, 0, false);
}

// The chest repository and the snapshot factory are not constructor dependencies; they are
// resolved here, when the bar is built. Both results are dereferenced at once, so both must be
// bound in the container.
void MainMenu::CreateChestBottomPanel(engine::GameObject& mainPanel) {
    engine::GameObject& panel = guiStrategy_->GetHorizontalPanel(
        TextAnchor::LowerCenter, false, PivotPresets::BottomCenter, 30, 30, std::nullopt, false);
    panel.SetParent(&mainPanel, false);
    // The anchoring needs a rect transform. A panel without one keeps its default place but still
    // gets its name, its layout and its slots.
    if (auto* rect = panel.GetComponent<engine::RectTransform>()) {
        core::PanelRectExtensions::SetAnchor(*rect, core::AnchorPresets::BottomStretch, 0, 0);
        core::PanelRectExtensions::SetPivot(*rect, PivotPresets::BottomCenter);
    }
    panel.SetName("ChestPanel");
    // This is the one panel built here that is given a flexible height, which lets it take up the
    // height the others leave over.
    ScreenCanvas::LayoutOf(panel).flexibleHeight = 1;
    MainMenuChestBar::AddChestSlots(panel, *container_.Resolve<core::IChestRepository>(),
                                    *container_.Resolve<core::ISnapshotFactory>(), *guiStrategy_,
                                    eventManager_);
}

// The flat menu has no button grid beside the model, so null is passed where the loadout screen
// gives its grid panel.
void MainMenu::SetPlayerScale() {
    modelPanel_.FitToScreen(PlayerScaleVariant::FlatMenu, world_, gameSettings_, nullptr);
}

// The camera is fitted last, after the shared tick has had the chance to re-scale the model
// through the callback, so both changes show in the same frame.
void MainMenu::Tick() {
    if (!loaded_)
        return;
    ModelScreen::Tick(
        world_, canvas_.Get(), lastScreenWidth_, [this] { SetPlayerScale(); }, modelPanel_.model.Get(),
        lastActionTime_, *configProvider_, *gestures_);
    modelPanel_.FitCamera(canvas_.Get());
}

}  // namespace tarnwell::screens
