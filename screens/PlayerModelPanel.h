#pragma once
// The panel in which a screen shows the player's character: "PlayerModelPanel" holding a
// bottom-centred holder with the pedestal (when the game settings name one) and the model, both on
// the interface layer. The model is the save's character composed as an animated static model,
// its first slot active with the item lowered, facing forward; a model camera shows them in the
// panel, over the screen's backdrop and under its buttons.

#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "screens/PlayerScale.h"
#include "ui/ModelPanelCamera.h"

#include <optional>

namespace tarnwell::screens {

struct PlayerModelPanel {
    struct Options {
        /// The panel's preferred height; none leaves it to the layout.
        std::optional<float> preferredHeight = std::nullopt;
        /// The inventory display above the character, as a world-space canvas.
        bool withInventoryUi = false;
    };

    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::GameObject> model;
    engine::Handle<engine::GameObject> platform;
    ui::ModelPanelCamera camera;

    /// The panel, unparented; without a model (an unknown character) after an error line naming
    /// `screen`.
    static PlayerModelPanel Create(const char* screen, const Options& options,
                                   core::IGuiStrategy& guiStrategy, core::IUiRepository& uiRepository,
                                   core::IGamePrefabRepository& prefabRepository,
                                   core::IPlayerInventoryRepository& inventoryRepository,
                                   const core::GameSettings& settings, engine::Container& container);

    /// The model and its pedestal (and `contentGroup`, where given) fitted to the shape of the
    /// world's screen, as `variant` fits them; nothing without a model.
    void FitToScreen(PlayerScaleVariant variant, const engine::World& world,
                     const core::GameSettings& settings, engine::GameObject* contentGroup) const;

    /// The camera placed so that the model and its pedestal stand in the middle of the panel of
    /// `canvas`; called every frame, as the layout and the model's pose move them.
    void FitCamera(const engine::Canvas* canvas) const {
        camera.Fit(canvas, panel.Get(), {model.Get(), platform.Get()});
    }
};

}  // namespace tarnwell::screens
