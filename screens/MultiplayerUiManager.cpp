/*
 * Builds the lobby screen in two stages and then keeps it fitted to the window. Initialize clears
 * leftovers and starts the canvases and settings; Load, a coroutine, fetches assets and assembles
 * the player panel, the lobby panel and the menu bar. Load uses the canvas and settings kept by
 * Initialize, so Initialize must run first. Tick stays idle until Load has set loaded_, then hands
 * SetPlayerScale to ModelScreen as the re-lay callback and re-aims the model camera.
 */
#include "screens/MultiplayerUiManager.h"

#include "core/commands/DelegateCommand.h"
#include "engine/log/Log.h"
#include "screens/ModelScreen.h"
#include "screens/PlayerModelPanel.h"
#include "screens/PlayerScale.h"
#include "screens/ScreenCanvas.h"
#include "screens/TestMultiplayerGameController.h"

#include <any>

namespace tarnwell::screens {
// The container and world are kept as references, so both must outlive this object, while the
// services are shared. The width read here is the baseline for noticing a later change.
MultiplayerUiManager::MultiplayerUiManager(
    std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
    std::shared_ptr<core::IGuiStrategy> guiStrategy, std::shared_ptr<core::IUiRepository> uiRepository,
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
    std::shared_ptr<core::IGameConstructsRepository> gameConstructsRepository,
    std::shared_ptr<core::ISoundDriver> soundDriver, std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo,
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
    std::shared_ptr<core::IGestures> gestures, engine::Container& container, engine::World& world)
    : menuItems_(std::move(navigationCommands)),
      guiStrategy_(std::move(guiStrategy)),
      uiRepository_(std::move(uiRepository)),
      prefabRepository_(std::move(prefabRepository)),
      gameConstructsRepository_(std::move(gameConstructsRepository)),
      soundDriver_(std::move(soundDriver)),
      eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)),
      animationRepo_(std::move(animationRepo)),
      inventoryRepository_(std::move(inventoryRepository)),
      gestures_(std::move(gestures)),
      container_(container),
      world_(world),
      lastScreenWidth_(static_cast<float>(ScreenCanvas::ScreenSize(world).x)) {}

void MultiplayerUiManager::Initialize() {
    // Runs before Start, so that the sweep by name cannot take the canvases Start is about to
    // make.
    ScreenCanvas::DestroyLeftovers(world_, {".uicanvas", ".skybox", ".gameconstruct", ".audioclip"});
    loadingContext_ = "Initializing UI";
    const ModelScreen::Started started =
        ModelScreen::Start("Multiplayer", *uiRepository_, *guiStrategy_, *gameConstructsRepository_,
                           *soundDriver_, *configProvider_, gameSettings_);
    canvas_ = started.canvas;
    backgroundCanvas_ = started.background;
}

engine::Task MultiplayerUiManager::Load() {
    co_await ModelScreen::LoadAssets(*animationRepo_, *prefabRepository_, loadingContext_);
    loadingContext_ = "Building menu";
    LoadMenuItems();
    // Set only after the menu is built, because a Tick that comes while Load is suspended would
    // otherwise work on a model not yet made.
    loaded_ = true;
    co_await engine::NextFrame();
}

void MultiplayerUiManager::LoadMenuItems() {
    engine::GameObject& playerPanel = CreatePlayerPanel();
    engine::GameObject* lobby = uiRepository_->GetPrefabInstance(kLobbyPanel);
    // On this exit no scene interface is assembled and contentGroupPanel_ stays empty, which
    // SetPlayerScale tolerates because PlayerScale::Fit skips a null group.
    if (lobby == nullptr || canvas_.Get() == nullptr) {
        engine::Log::Error("Multiplayer: no lobby panel {0}", kLobbyPanel);
        return;
    }
    AddTestMatchButton(*lobby);
    const core::Commands bar(menuItems_.begin(), menuItems_.end());
    contentGroupPanel_ = &guiStrategy_->CreateGeneralMenuSceneUi(canvas_->Owner(), *lobby, bar,
                                                                 core::UIButtonType::ScaleableRichIconButton,
                                                                 200, 200, 30, &playerPanel, 1, 10);
}

void MultiplayerUiManager::AddTestMatchButton(engine::GameObject& lobby) {
    engine::GameObject* actions = lobby.FindChild("Actions");
    auto controller = container_.TryResolve<TestMultiplayerGameController>();
    if (actions == nullptr || controller == nullptr)
        return;
    // The command holds the controller weakly, so the button does not keep it alive; once it is
    // gone, a click finds lock() empty and does nothing.
    const std::weak_ptr<TestMultiplayerGameController> match = controller;
    auto command = std::make_shared<core::DelegateCommand<std::any>>(
        "Test Match",
        [match](std::any) {
            auto launcher = match.lock();
            if (launcher == nullptr)
                return;
            if (auto launched = launcher->LaunchMatch(); !launched)
                engine::Log::Error("Multiplayer: the test match could not start: {0}",
                                   launched.Error().message);
        },
        nullptr, "", nullptr, "", std::any(), true, false);
    guiStrategy_->AddButtonTo(command, *actions, core::UIButtonType::MainButton, 90, 360, true);
}

engine::GameObject& MultiplayerUiManager::CreatePlayerPanel() {
    modelPanel_ =
        PlayerModelPanel::Create("Multiplayer", {.withInventoryUi = true}, *guiStrategy_, *uiRepository_,
                                 *prefabRepository_, *inventoryRepository_, gameSettings_, container_);
    // On this first call contentGroupPanel_ is still empty, as CreateGeneralMenuSceneUi has not
    // run yet, so only the model and pedestal are placed. Later calls from Tick pass the group
    // too.
    SetPlayerScale();
    return *modelPanel_.panel;
}

void MultiplayerUiManager::SetPlayerScale() {
    modelPanel_.FitToScreen(PlayerScaleVariant::Lobby, world_, gameSettings_, contentGroupPanel_.Get());
}

void MultiplayerUiManager::Tick() {
    if (!loaded_)
        return;
    ModelScreen::Tick(
        world_, canvas_.Get(), lastScreenWidth_, [this] { SetPlayerScale(); }, modelPanel_.model.Get(),
        lastActionTime_, *configProvider_, *gestures_);
    // Comes after ModelScreen::Tick, so that a re-lay in this frame is already in the transforms
    // the camera is fitted to.
    modelPanel_.FitCamera(canvas_.Get());
}

}  // namespace tarnwell::screens
