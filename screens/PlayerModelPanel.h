#pragma once
// The panel in which a screen shows the player's character: "PlayerModelPanel" holding a
// bottom-centred holder with the pedestal (when the game settings name one) and the model, both on
// the interface layer. The model is the save's character composed as an animated static model,
// its first slot active with the item lowered, facing forward.

#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <optional>

namespace tarnwell::screens {

struct PlayerModelPanel {
    struct Options {
        /// The panel's preferred height; none leaves it to the layout.
        std::optional<float> preferredHeight;
        /// The inventory display above the character, as a world-space canvas.
        bool withInventoryUi = false;
    };

    engine::GameObject* panel = nullptr;
    engine::Handle<engine::GameObject> model;
    engine::Handle<engine::GameObject> platform;

    /// The panel, unparented; without a model (an unknown character) after an error line naming
    /// `screen`.
    static PlayerModelPanel Create(const char* screen, const Options& options,
                                   core::IGuiStrategy& guiStrategy,
                                   core::IGamePrefabRepository& prefabRepository,
                                   core::IPlayerInventoryRepository& inventoryRepository,
                                   const core::GameSettings& settings, engine::Container& container);
};

}  // namespace tarnwell::screens
