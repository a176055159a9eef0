#pragma once
// How a screen that shows the player's character fits the model and its pedestal to the screen's
// shape. The screens differ on purpose, so each names its variant:
// - FlatMenu: the two-dimensional main menu. Near-square shrinks the model and pedestal (0.7,
//   0.8) with the pedestal at its wide-screen place; a tall portrait screen (height / width
//   above 2) grows both by (height / width) / 1.5; wide screens take the wide-screen values as
//   they are. The layout is never turned.
// - Lobby: the multiplayer lobby and the loadout screen. Near-square as above but the pedestal
//   at its portrait place; landscape doubles the wide-screen scales; portrait stacks the content
//   group and landscape lays it side by side (the new layout group starts without padding).
// In every case the model goes to the interface layer and takes the model rotation, and the
// pedestal its rotation.

#include "core/settings/GameSettings.h"
#include "engine/scene/GameObject.h"

#include <glm/vec2.hpp>

namespace tarnwell::screens {

enum class PlayerScaleVariant { FlatMenu, Lobby };

struct PlayerScale {
    /// The interface layer, on which the interface camera draws the model.
    static constexpr int kUiLayer = 5;

    /// Fits `model` (and `platform`, `contentGroup` where given) for a screen of `screen` pixels.
    static void Fit(PlayerScaleVariant variant, glm::ivec2 screen, const core::GameSettings& settings,
                    engine::GameObject& model, engine::GameObject* platform,
                    engine::GameObject* contentGroup);
};

}  // namespace tarnwell::screens
