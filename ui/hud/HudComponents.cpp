/*
 * Ties each heads-up component type to the name it is registered under and, for four of them, ties
 * reference names to the member fields they fill. The names are plain strings, separate from the
 * C++ identifiers, so renaming a class or field here does not rename its string.
 */
#include "ui/hud/HudComponents.h"

#include "ui/hud/ActorDialog.h"
#include "ui/hud/HealthBar.h"
#include "ui/hud/InGameUI.h"
#include "ui/hud/InGameUIStack.h"
#include "ui/hud/InventoryUI.h"
#include "ui/hud/InventoryWheel.h"
#include "ui/hud/NewInventoryUI.h"
#include "ui/hud/ProgressUiElement.h"
#include "ui/hud/StickController.h"
#include "ui/hud/UiSlot.h"
#include "ui/hud/WaveObjectiveUI.h"
#include "ui/hud/WaveUI.h"

namespace tarnwell::ui {

// Registers into the registry passed in and keeps no state of its own.
void RegisterHudComponents(engine::ComponentRegistry& registry) {
    registry.Register<InGameUI>("InGameUI");
    // The member pointers are taken from outside the class, so the referenced fields must stay
    // public.
    registry.Register<InGameUIStack>("InGameUIStack")
        .Reference("Grid", &InGameUIStack::Grid)
        .Reference("CenterStack", &InGameUIStack::CenterStack);
    registry.Register<ProgressUiElement>("ProgressUiElement")
        .Reference("ProgressFill", &ProgressUiElement::ProgressFill)
        .Reference("Text", &ProgressUiElement::Text)
        .Reference("IconPanel", &ProgressUiElement::IconPanel)
        .Reference("Icon", &ProgressUiElement::Icon);
    // No references for this one or ActorDialog: both find their parts by name when called.
    registry.Register<HealthBar>("HealthBar");
    registry.Register<ActorDialog>("ActorDialog");
    registry.Register<WaveObjectiveUI>("WaveObjectiveUI");
    // These reference names begin in lower case, unlike those of the other components, and must
    // keep that spelling to match the fields.
    registry.Register<WaveUI>("WaveUI")
        .Reference("waveNo", &WaveUI::waveNo)
        .Reference("timer", &WaveUI::timer)
        .Reference("kills", &WaveUI::kills);
    registry.Register<StickController>("StickController");
    registry.Register<NewInventoryUI>("NewInventoryUI");
    registry.Register<InventoryUI>("InventoryUI");
    registry.Register<UiSlot>("UiSlot");
    // The longest list, eleven references; a new field needs its own entry here to be bound by
    // name.
    registry.Register<InventoryWheel>("InventoryWheel")
        .Reference("CurrentItem", &InventoryWheel::CurrentItem)
        .Reference("Ordnance", &InventoryWheel::Ordnance)
        .Reference("ItemCount", &InventoryWheel::ItemCount)
        .Reference("Message", &InventoryWheel::Message)
        .Reference("Background", &InventoryWheel::Background)
        .Reference("CurrentItemDisplay", &InventoryWheel::CurrentItemDisplay)
        .Reference("OrdnanceImage", &InventoryWheel::OrdnanceImage)
        .Reference("MainCommandButton", &InventoryWheel::MainCommandButton)
        .Reference("OpenWheelButton", &InventoryWheel::OpenWheelButton)
        .Reference("GameMenuButton", &InventoryWheel::GameMenuButton)
        .Reference("UnwieldButton", &InventoryWheel::UnwieldButton);
}

}  // namespace tarnwell::ui
