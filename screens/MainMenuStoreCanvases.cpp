/*
 * Fills the loadout and store canvases with grids of command buttons. Both paths read the save,
 * turn it into a command list kept in a member, pass that list to the grid builder, remember the
 * content group, make its layout horizontal and hide the canvas. The loadout does this in one call
 * and can be repeated, while the store is a coroutine spread over frames.
 */
#include "screens/MainMenuStoreCanvases.h"

#include "engine/ui/LayoutGroup.h"
#include "screens/ScreenCanvas.h"

namespace tarnwell::screens {
namespace {

// Used for both cell dimensions, so the cells are square.
constexpr int kCell = 200;
constexpr int kPadding = 30;

void MakeHorizontal(engine::GameObject& group) {
    ScreenCanvas::SwapLayout<engine::VerticalLayoutGroup, engine::HorizontalLayoutGroup>(group, true);
}

}  // namespace

void MainMenuStoreCanvases::CreateLoadoutUI(engine::Canvas& loadoutCanvas,
                                            engine::GameObject* loadoutPlayerPanel,
                                            engine::Handle<engine::GameObject> player,
                                            std::shared_ptr<core::ICommand> back, engine::Camera* camera) {
    engine::GameObject& canvasObject = loadoutCanvas.Owner();
    // Destroyed at the end of the frame, after the new layout has taken the model panel over.
    for (size_t i = 0; i < canvasObject.ChildCount(); ++i)
        canvasObject.GetWorld().Destroy(canvasObject.Child(i));

    const auto save = services_.inventoryRepository->GetPlayerInventoryData();
    // The whole list is replaced, so EquipCommands() matches the buttons of the latest build.
    equipCommands_ = lists_.EquipCommands(*save, std::move(player));
    // The null after the player panel is the place where the store passes its money panel; the
    // loadout shows none.
    engine::GameObject& group = services_.guiStrategy->CreateGeneralGridTitleSceneUi(
        canvasObject, {std::move(back)}, equipCommands_, core::UIButtonType::ScaleableRichIconButton, kCell,
        kCell, kPadding, loadoutPlayerPanel, nullptr, 5, 5);
    loadoutContentGroupPanel_ = &group;
    MakeHorizontal(group);
    loadoutCanvas.SetWorldCamera(camera);
    canvasObject.SetActive(false);
}

// The canvas and the player panel are used after suspensions, so both must outlive the task. The
// back command and the callback are taken by value and live with the coroutine.
engine::Task MainMenuStoreCanvases::CreateStoreCanvas(engine::Canvas& storeCanvas,
                                                      engine::GameObject* storePlayerPanel,
                                                      std::shared_ptr<core::ICommand> back,
                                                      std::function<void(std::string)> loadingText) {
    loadingText("Getting player inventory data");
    const auto save = services_.inventoryRepository->GetPlayerInventoryData();
    co_await engine::NextFrame();

    // The list is filled through a reference instead of being returned, so entries from an earlier
    // run are dropped first.
    purchaseCommands_.clear();
    co_await lists_.PurchaseCommands(*storeManager_, *save, loadingText, purchaseCommands_);
    engine::GameObject& group = services_.guiStrategy->CreateGeneralGridTitleSceneUi(
        storeCanvas.Owner(), {std::move(back)}, purchaseCommands_,
        core::UIButtonType::ScaleableRichIconButton, kCell, kCell, kPadding, storePlayerPanel,
        &CreateMoneyPanel(), 3, 7);
    storeContentGroupPanel_ = &group;
    MakeHorizontal(group);
    // Hidden before the last wait, so the finished store is not left showing for that frame.
    storeCanvas.Owner().SetActive(false);
    co_await engine::NextFrame();
}

// No parent is set here; the panel is handed to the grid builder as an argument.
engine::GameObject& MainMenuStoreCanvases::CreateMoneyPanel() const {
    engine::GameObject& panel = services_.guiStrategy->GetVerticalPanel(
        engine::TextAnchor::UpperRight, core::PivotPresets::TopRight, 9, 30, 0, false);
    panel.SetName("MoneyPanel");
    ItemButtonLists::AddBalanceButtons(*services_.guiStrategy, panel, 30, 200, 250);
    return panel;
}

}  // namespace tarnwell::screens
