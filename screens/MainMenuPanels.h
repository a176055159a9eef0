#pragma once
// The panels both main menus put on their main canvas: the money panel ("Gems", "Money" and
// "Points", whose texts come from the button configuration's latest balance events, which the
// menus raise as they start) and the simple menu panel of navigation buttons shown in place of the
// character.

#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/events/IEventManager.h"
#include "core/scene/INavigationCommand.h"
#include "core/scene/ISceneManager.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <vector>

namespace tarnwell::screens {

struct MainMenuPanels {
    /// The money, the gems and the points announced unchanged, so that the money panel shows them.
    static void AnnounceBalances(core::IPlayerInventoryRepository& inventoryRepository,
                                 core::IPlayerStatisticsRepository& statisticsRepository);
    /// "MoneyPanel" under `mainPanel`, `preferredHeight` high; "Points" opens "Statistics".
    static engine::GameObject& AddMoneyPanel(engine::GameObject& mainPanel, float preferredHeight,
                                             core::IGuiStrategy& guiStrategy,
                                             core::ISpriteRepository& sprites,
                                             const std::shared_ptr<core::ISceneManager>& sceneManager,
                                             const std::shared_ptr<core::IEventManager>& eventManager);
    /// "MenuPanel" under `mainPanel`: one button per navigation, in order.
    static engine::GameObject& AddSimpleMenuPanel(
        engine::GameObject& mainPanel, core::IGuiStrategy& guiStrategy,
        const std::vector<std::shared_ptr<core::INavigationCommand>>& menuItems);
};

}  // namespace tarnwell::screens
