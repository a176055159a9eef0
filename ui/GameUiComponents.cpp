/*
 * Fills the given registry with the game's interface components in one call, naming the general
 * ones here and passing the same registry on to the dialog and heads-up registrars.
 */
#include "ui/GameUiComponents.h"

#include "ui/ImageSprite.h"
#include "ui/LoadoutInventory.h"
#include "ui/Style.h"
#include "ui/ThemedButton.h"
#include "ui/UiElement.h"
#include "ui/UiElementBase.h"
#include "ui/dialogs/DialogComponents.h"
#include "ui/hud/HudComponents.h"

namespace tarnwell::ui {

void RegisterGameUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<UiElement>("UiElement");
    registry.Register<TextElement>("TextElement");
    registry.Register<IconButton>("IconButton");
    registry.Register<LargePictureButton>("LargePictureButton");
    registry.Register<MainButton>("MainButton");
    registry.Register<MainIconButton>("MainIconButton");
    registry.Register<Style>("Style");
    registry.Register<ThemedButton>("ThemedButton");
    // Also ties the key "sprite" to the member; the other types listed here are registered by name
    // alone.
    registry.Register<ImageSprite>("ImageSprite").Field("sprite", &ImageSprite::sprite);
    registry.Register<LoadoutInventory>("LoadoutInventory");
    RegisterDialogComponents(registry);
    RegisterHudComponents(registry);
}

}  // namespace tarnwell::ui
