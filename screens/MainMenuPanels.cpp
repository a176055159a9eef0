/*
 * Builds the menu's two panels and has the balances announced. Each panel is created by the GUI
 * strategy, put under the main panel, named, given its layout height and then filled with buttons
 * in list order. The functions keep no state; whatever a button needs later travels inside its
 * command.
 */
#include "screens/MainMenuPanels.h"

#include "core/commands/DelegateCommand.h"
#include "core/scene/NavigationCommand.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/ScreenCanvas.h"

#include <any>

namespace tarnwell::screens {
namespace {

using core::PivotPresets;
using engine::TextAnchor;

constexpr float kMenuNavigationDelay = 0.3f;

// A balance button: its text is the button configuration's, so it does nothing itself.
std::shared_ptr<core::ICommand> Balance(std::string verb) {
    return std::make_shared<core::DelegateCommand<std::any>>(
        std::move(verb), [](std::any) {}, nullptr, "", nullptr, "", std::any(), true, false);
}

}  // namespace

void MainMenuPanels::AnnounceBalances(core::IPlayerInventoryRepository& inventoryRepository,
                                      core::IPlayerStatisticsRepository& statisticsRepository) {
    // The arguments ask for no change, zero coins, zero gems and no statistics. The calls are made
    // for the events they raise, which the money panel's texts are taken from.
    inventoryRepository.UpdateCoins(0);
    inventoryRepository.UpdateGems(0);
    statisticsRepository.UpdateStatistics(nullptr);
}

engine::GameObject& MainMenuPanels::AddMoneyPanel(engine::GameObject& mainPanel, float preferredHeight,
                                                  core::IGuiStrategy& guiStrategy,
                                                  core::ISpriteRepository& sprites,
                                                  const std::shared_ptr<core::ISceneManager>& sceneManager,
                                                  const std::shared_ptr<core::IEventManager>& eventManager) {
    engine::GameObject& panel = guiStrategy.GetHorizontalPanel(
        TextAnchor::UpperCenter, false, PivotPresets::MiddleCenter, 9, 30, std::nullopt, false);
    // The left padding is set only when the panel really carries a horizontal layout group;
    // otherwise the panel is used as it came.
    if (auto* layout = panel.GetComponent<engine::HorizontalLayoutGroup>())
        layout->padding.left = 30;
    panel.SetParent(&mainPanel, false);
    panel.SetName("MoneyPanel");
    ScreenCanvas::LayoutOf(panel).preferredHeight = preferredHeight;
    // Array order is button order. Holding all three as ICommand lets one loop add the inert
    // balance buttons and the navigation alike.
    const std::shared_ptr<core::ICommand> buttons[] = {
        Balance("Gems"),
        Balance("Money"),
        std::make_shared<core::NavigationCommand>("Points", "Statistics", sceneManager, eventManager, false,
                                                  kMenuNavigationDelay, sprites.GetImage("Points.Sprite")),
    };
    for (const auto& command : buttons)
        guiStrategy.AddButtonTo(command, panel, core::UIButtonType::BigIconLeftButton, 50, 250, false);
    return panel;
}

engine::GameObject& MainMenuPanels::AddSimpleMenuPanel(
    engine::GameObject& mainPanel, core::IGuiStrategy& guiStrategy,
    const std::vector<std::shared_ptr<core::INavigationCommand>>& menuItems) {
    engine::GameObject& panel = guiStrategy.GetVerticalPanel(
        TextAnchor::MiddleCenter, PivotPresets::MiddleCenter, 30, 30, std::nullopt, true);
    panel.SetParent(&mainPanel, false);
    panel.SetName("MenuPanel");
    // This panel asks for a flexible share of the height, where the money panel asks for a fixed
    // preferred height.
    ScreenCanvas::LayoutOf(panel).flexibleHeight = 1;
    // An empty list leaves a panel without buttons, which is still returned.
    for (const auto& command : menuItems)
        guiStrategy.AddButtonTo(command, panel, core::UIButtonType::MainButton, 90, 0, false);
    return panel;
}

}  // namespace tarnwell::screens
