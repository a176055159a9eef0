#pragma once
// Registers the heads-up display's components under their type names: "InGameUI",
// "InGameUIStack", "ProgressUiElement", "HealthBar", "ActorDialog", "WaveObjectiveUI", "WaveUI",
// "StickController", "NewInventoryUI", "InventoryUI", "UiSlot", "InventoryWheel".

#include "engine/scene/ComponentRegistry.h"

namespace tarnwell::ui {

void RegisterHudComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwell::ui
