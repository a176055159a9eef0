/*
 * Assembles the player's character and its pedestal inside a nested pair of panels and later
 * scales them to the screen. Create fills a PlayerModelPanel value step by step, so an early exit
 * returns the handles set so far. FitToScreen reads those handles back and passes the objects to
 * PlayerScale, which works out the sizes and places.
 */
#include "screens/PlayerModelPanel.h"

#include "core/game/HeadsUpComposers.h"
#include "engine/log/Log.h"
#include "screens/MenuModel.h"
#include "screens/PlayerScale.h"
#include "screens/ScreenCanvas.h"

namespace tarnwell::screens {

PlayerModelPanel PlayerModelPanel::Create(const char* screen, const Options& options,
                                          core::IGuiStrategy& guiStrategy, core::IUiRepository& uiRepository,
                                          core::IGamePrefabRepository& prefabRepository,
                                          core::IPlayerInventoryRepository& inventoryRepository,
                                          const core::GameSettings& settings, engine::Container& container) {
    using core::PivotPresets;
    using engine::TextAnchor;
    PlayerModelPanel built;
    engine::GameObject& panel = guiStrategy.GetHorizontalPanel(
        TextAnchor::LowerCenter, true, PivotPresets::MiddleCenter, 30, 30, std::nullopt, false);
    panel.SetName("PlayerModelPanel");
    // Stored before the model is looked up, so callers can use the panel even when Create returns
    // early.
    built.panel = &panel;
    engine::LayoutElement& layout = ScreenCanvas::LayoutOf(panel);
    layout.flexibleHeight = 10;
    if (options.preferredHeight)
        layout.preferredHeight = *options.preferredHeight;
    engine::GameObject& holder = guiStrategy.GetHorizontalPanel(
        TextAnchor::LowerCenter, true, PivotPresets::BottomCenter, 30, 30, std::nullopt, false);
    holder.SetParent(&panel, false);

    const std::string character = MenuModel::CharacterOf(inventoryRepository);
    engine::GameObject* model = MenuModel::MakeCharacter(prefabRepository, character, container);
    // The platform and camera are left unset on this exit, and FitToScreen then does nothing
    // because the model handle is empty.
    if (model == nullptr) {
        engine::Log::Error("{0}: no model of the character {1}", screen, character);
        return built;
    }
    // Done before SetLayerRecursively below, so that any children this gives the model move to the
    // interface layer with it.
    if (options.withInventoryUi)
        core::WithInventoryUI(*model, container, engine::RenderMode::WorldSpace);
    built.model = model;
    // A null pedestal is no error: the platform handle stays empty and PlayerScale::Fit skips it.
    if (engine::GameObject* platform = MenuModel::MakePedestal(prefabRepository, settings, container)) {
        platform->SetParent(&holder, false);
        platform->SetLayerRecursively(PlayerScale::kUiLayer);
        built.platform = platform;
    }
    MenuModel::Present(*model);
    model->SetParent(&holder, false);
    model->SetLayerRecursively(PlayerScale::kUiLayer);
    built.camera = ui::ModelPanelCamera::Create(screen, uiRepository);
    return built;
}

void PlayerModelPanel::FitToScreen(PlayerScaleVariant variant, const engine::World& world,
                                   const core::GameSettings& settings,
                                   engine::GameObject* contentGroup) const {
    if (engine::GameObject* shown = model.Get())
        PlayerScale::Fit(variant, ScreenCanvas::ScreenSize(world), settings, *shown, platform.Get(),
                         contentGroup);
}

}  // namespace tarnwell::screens
