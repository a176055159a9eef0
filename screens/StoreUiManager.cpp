/*
 * Builds the store screen: a grid of purchase buttons with a panel of balances, on a canvas above
 * a backdrop. Initialize clears the scene and makes both canvases, so it has to run before Load,
 * which fills them over several frames. The purchase commands come from ItemButtonLists, which
 * also reports its progress into the loading text. Load sets the loaded flag only once all of this
 * is done.
 */
#include "screens/StoreUiManager.h"

#include "engine/log/Log.h"
#include "screens/ItemButtonLists.h"
#include "screens/ScreenCanvas.h"

namespace tarnwell::screens {

StoreUiManager::StoreUiManager(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                               std::shared_ptr<core::IGuiStrategy> guiStrategy,
                               std::shared_ptr<core::IUiRepository> uiRepository,
                               std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                               std::shared_ptr<core::IGameConstructsRepository> gameConstructRepository,
                               std::shared_ptr<core::ISoundDriver> soundDriver,
                               std::shared_ptr<core::IEventManager> eventManager,
                               std::shared_ptr<core::IStoreManager> storeManager,
                               std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                               std::shared_ptr<core::IInventoryItemFactory> inventoryItemFactory,
                               std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                               std::shared_ptr<core::IUserInterfaceStyleFacade> userInterfaceStyleFacade,
                               std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                               engine::World& world)
    : menuItems_(std::move(navigationCommands)),
      guiStrategy_(std::move(guiStrategy)),
      uiRepository_(std::move(uiRepository)),
      prefabRepository_(std::move(prefabRepository)),
      gameConstructRepository_(std::move(gameConstructRepository)),
      soundDriver_(std::move(soundDriver)),
      eventManager_(std::move(eventManager)),
      storeManager_(std::move(storeManager)),
      snapshotFactory_(std::move(snapshotFactory)),
      inventoryItemFactory_(std::move(inventoryItemFactory)),
      inventoryRepository_(std::move(inventoryRepository)),
      userInterfaceStyleFacade_(std::move(userInterfaceStyleFacade)),
      configProvider_(std::move(configProvider)),
      world_(world) {}

void StoreUiManager::Initialize() {
    // Runs before anything is created, since the filters also cover the name endings of the
    // templates used below.
    ScreenCanvas::DestroyLeftovers(world_, {".uicanvas", ".skybox", ".gameconstruct", ".audioclip"});
    canvas_ = ScreenCanvas::Create(*uiRepository_);
    // Made bare, with only its order set below the main canvas; LoadMenuItems adds the backdrop
    // picture later, once loading has begun.
    backgroundCanvas_ = ScreenCanvas::Create(*uiRepository_);
    if (backgroundCanvas_.Get() != nullptr)
        backgroundCanvas_->SetSortingOrder(-1);
    uiRepository_->GetPrefabInstance(ScreenCanvas::kSkybox);
    // The screen goes on without the host; the warning is the only trace of the failure.
    if (auto host = gameConstructRepository_->GetPrefabInstance(ScreenCanvas::kDialogHost); !host)
        engine::Log::Warning("Store: no dialog host, so no feedback dialogs: {0}", host.Error().message);
    soundDriver_->PlayAudioClip(ScreenCanvas::kMenuMusic, false);
}

engine::Task StoreUiManager::Load() {
    co_await LoadMenuItems();
    // Reached only after LoadMenuItems has run to its end, including its last frame of waiting.
    loaded_ = true;
}

engine::Task StoreUiManager::LoadMenuItems() {
    loadingContext_ = "Loading Store menu";
    // Gives up the frame after the loading text is set, so that the text can be read before the
    // work starts.
    co_await engine::NextFrame();

    // The handle is asked again after the wait, because the canvas may never have been made or may
    // have been destroyed since.
    if (backgroundCanvas_.Get() != nullptr) {
        engine::GameObject& backdrop = guiStrategy_->GetVerticalPanel(
            engine::TextAnchor::MiddleCenter, core::PivotPresets::MiddleCenter, 30, 30, std::nullopt, true);
        guiStrategy_->WithImage(backdrop, ScreenCanvas::kBackdrop)
            .SetParent(&backgroundCanvas_->Owner(), false);
    }
    // Emptied first, so that a repeated load starts without the commands of the earlier one.
    purchaseCommands_.clear();
    loadingContext_ = "Getting player inventory data";
    const auto save = inventoryRepository_->GetPlayerInventoryData();
    co_await engine::NextFrame();

    // Both the lists and the inventory data are locals of this coroutine, which keeps them alive
    // while the call below is suspended. The callback writes through this manager, so the manager
    // has to outlive the load.
    const ItemButtonLists lists({inventoryRepository_, inventoryItemFactory_, eventManager_,
                                 userInterfaceStyleFacade_, snapshotFactory_, configProvider_, guiStrategy_});
    co_await lists.PurchaseCommands(
        *storeManager_, *save, [this](std::string text) { loadingContext_ = std::move(text); },
        purchaseCommands_);

    engine::GameObject& moneyPanel = CreateMoneyPanel();
    // Tested after the last long wait and before the canvas is used. The grid receives the
    // finished commands, so this step cannot move ahead of the wait that fills them.
    if (canvas_.Get() != nullptr) {
        const core::Commands bar(menuItems_.begin(), menuItems_.end());
        guiStrategy_->CreateGeneralGridMenuSceneUi(canvas_->Owner(), bar, purchaseCommands_,
                                                   core::UIButtonType::ScaleableRichIconButton, 200, 200, 30,
                                                   &moneyPanel, 1, 10);
    }
    co_await engine::NextFrame();
}

// Returns the panel without a parent; LoadMenuItems hands it to the grid builder together with the
// buttons. The balance buttons are added by the same class that makes the purchase commands.
engine::GameObject& StoreUiManager::CreateMoneyPanel() {
    engine::GameObject& panel = guiStrategy_->GetHorizontalPanel(
        engine::TextAnchor::UpperCenter, false, core::PivotPresets::MiddleCenter, 9, 30, 0, false);
    panel.SetName("MoneyPanel");
    ItemButtonLists::AddBalanceButtons(*guiStrategy_, panel, 40, 300, 300);
    return panel;
}

}  // namespace tarnwell::screens
