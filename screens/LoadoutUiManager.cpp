// The model stands in an interface panel on the interface layer, seen face on by the screen's
// model camera, which is drawn over the backdrop and under the buttons; its scale and place come
// from the game settings by the screen's shape. Each frame the camera frames the model and its
// pedestal in the middle of their panel, drawn back as far as it takes to hold them.

#include "screens/LoadoutUiManager.h"

#include "core/events/payloads/UiElementEventPayload.h"
#include "engine/log/Log.h"
#include "screens/ItemButtonLists.h"
#include "screens/MenuModel.h"
#include "screens/ModelScreen.h"
#include "screens/PlayerModelPanel.h"
#include "screens/PlayerScale.h"
#include "screens/ScreenCanvas.h"

namespace tarnwell::screens {
// The container and world are held by reference and must outlive this object. The width is seeded
// from the current screen, so the first Tick already has a value to compare with.
LoadoutUiManager::LoadoutUiManager(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                                   std::shared_ptr<core::IGuiStrategy> guiStrategy,
                                   std::shared_ptr<core::IUiRepository> uiRepository,
                                   std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                                   std::shared_ptr<core::IGameConstructsRepository> gameConstructsRepository,
                                   std::shared_ptr<core::ISoundDriver> soundDriver,
                                   std::shared_ptr<core::IEventManager> eventManager,
                                   std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                                   std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo,
                                   std::shared_ptr<core::IInventoryItemFactory> inventoryItemFactory,
                                   std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                                   std::shared_ptr<core::IUserInterfaceStyleFacade> userInterfaceStyleFacade,
                                   std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                                   std::shared_ptr<core::IGestures> gestures, engine::Container& container,
                                   engine::World& world)
    : menuItems_(std::move(navigationCommands)),
      guiStrategy_(std::move(guiStrategy)),
      uiRepository_(std::move(uiRepository)),
      prefabRepository_(std::move(prefabRepository)),
      gameConstructsRepository_(std::move(gameConstructsRepository)),
      soundDriver_(std::move(soundDriver)),
      eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)),
      animationRepo_(std::move(animationRepo)),
      inventoryItemFactory_(std::move(inventoryItemFactory)),
      inventoryRepository_(std::move(inventoryRepository)),
      userInterfaceStyleFacade_(std::move(userInterfaceStyleFacade)),
      snapshotFactory_(std::move(snapshotFactory)),
      gestures_(std::move(gestures)),
      container_(container),
      world_(world),
      lastScreenWidth_(static_cast<float>(ScreenCanvas::ScreenSize(world).x)) {}

// The game settings are passed in here and used when the player panel is built, so this must run
// before Load.
void LoadoutUiManager::Initialize() {
    loadingContext_ = "Initializing UI";
    const ModelScreen::Started started =
        ModelScreen::Start("Loadout", *uiRepository_, *guiStrategy_, *gameConstructsRepository_,
                           *soundDriver_, *configProvider_, gameSettings_);
    canvas_ = started.canvas;
    backgroundCanvas_ = started.background;
}

// The assets are awaited first because the menu build creates the model from the prefab
// repository. loaded_ is set only after the build, which keeps Tick away from a half-built screen,
// and before the last wait, so Tick can already work during that frame.
engine::Task LoadoutUiManager::Load() {
    co_await ModelScreen::LoadAssets(*animationRepo_, *prefabRepository_, loadingContext_);
    loadingContext_ = "Building menu";
    LoadMenuItems();
    loaded_ = true;
    co_await engine::NextFrame();
}

// The player panel comes first: the equip commands need its model to act on, and the grid is given
// the panel itself. Without a canvas the panel and the commands still exist, but there is no grid
// and contentGroupPanel_ is not set.
void LoadoutUiManager::LoadMenuItems() {
    const auto save = inventoryRepository_->GetPlayerInventoryData();
    engine::GameObject& playerPanel = CreatePlayerPanel();
    const ItemButtonLists lists({inventoryRepository_, inventoryItemFactory_, eventManager_,
                                 userInterfaceStyleFacade_, snapshotFactory_, configProvider_, guiStrategy_});
    equipCommands_ = lists.EquipCommands(*save, modelPanel_.model);
    if (canvas_.Get() != nullptr) {
        // The navigation commands are copied one by one into the list type the grid builder takes,
        // and menuItems_ keeps its own pointers.
        const core::Commands bar(menuItems_.begin(), menuItems_.end());
        contentGroupPanel_ = &guiStrategy_->CreateGeneralGridMenuSceneUi(
            canvas_->Owner(), bar, equipCommands_, core::UIButtonType::ScaleableRichIconButton, 200, 200, 30,
            &playerPanel, 1, 10);
    }
    // A save with no inventory and one with an empty inventory are treated alike, and the first
    // test keeps the second from reaching into a missing inventory. One owned entry is enough to
    // skip both events.
    if (!save->Inventory || save->Inventory->Entries().empty()) {
        eventManager_->TriggerEvent(
            core::EventType::UiElementEffectAdded,
            std::make_shared<const core::UiElementEventPayload>("Store", nullptr, nullptr, nullptr));
        const core::InteractionFeedback feedback =
            userInterfaceStyleFacade_->GetInteractionFeedback(core::InteractionResult::EmptyInventory);
        // The payload takes the message before the title.
        eventManager_->TriggerEvent(
            core::EventType::ShowOverlayDialog,
            userInterfaceStyleFacade_->GetDefaultContentMessagePayload(feedback.Message(), feedback.Title()));
    }
}

// The scale is set before the camera is fitted, because the camera has to frame the model at its
// final size and place. The returned reference points at the panel held in modelPanel_, so Create
// must have supplied one.
engine::GameObject& LoadoutUiManager::CreatePlayerPanel() {
    modelPanel_ =
        PlayerModelPanel::Create("Loadout", {.withInventoryUi = true}, *guiStrategy_, *uiRepository_,
                                 *prefabRepository_, *inventoryRepository_, gameSettings_, container_);
    SetPlayerScale();
    modelPanel_.FitCamera(canvas_.Get());
    return *modelPanel_.panel;
}

// On the first build this runs before the grid exists, so the last argument is null then. Later
// calls, such as the one Tick passes on for a changed width, hand over the grid panel as well.
void LoadoutUiManager::SetPlayerScale() {
    modelPanel_.FitToScreen(PlayerScaleVariant::Lobby, world_, gameSettings_, contentGroupPanel_.Get());
}

// Loading spans several frames, and until it ends there may be no model or grid to work on.
void LoadoutUiManager::Tick() {
    if (!loaded_)
        return;
    // lastScreenWidth_ and lastActionTime_ carry the state from one frame to the next. The lambda
    // captures this, so it is meant for use during the call only.
    ModelScreen::Tick(
        world_, canvas_.Get(), lastScreenWidth_, [this] { SetPlayerScale(); }, modelPanel_.model.Get(),
        lastActionTime_, *configProvider_, *gestures_);
    // This comes after the shared tick, so that a re-scale made in this frame is framed in the
    // same frame and not one late.
    modelPanel_.FitCamera(canvas_.Get());
}

// Without a model nothing happens and lastActionTime_ keeps its value. Tick does not come through
// here; it hands the same model, time and gesture objects to ModelScreen::Tick.
void LoadoutUiManager::IdleAction(int r, double now) {
    if (engine::GameObject* model = modelPanel_.model.Get())
        MenuModel::IdleAction(*model, kGestureDelay, r, now, lastActionTime_, *configProvider_, *gestures_);
}

}  // namespace tarnwell::screens
