#pragma once
// The heads-up attachments of composition: the health bar, the speech bubble and the inventory
// interface above an entity, and the display component that shows and hides a heads-up canvas
// with the level. Their components belong to the interface subsystem, so the game binds a filled
// HeadsUpComposers in every scene scope and the level code reaches them through the functions
// below; a slot left empty, or no binding, leaves the object as it was.

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <functional>

namespace tarnwell::core {

struct HeadsUpComposers {
    using Composer =
        std::function<engine::GameObject&(engine::GameObject&, engine::Container&, engine::RenderMode)>;

    Composer WithHealthBar;
    Composer WithActorDialog;
    Composer WithInventoryUI;
    /// Adds the display component (InGameUI) to a heads-up canvas or on-screen controls.
    std::function<void(engine::GameObject&, engine::Container&)> AddInGameUI;
};

/// A speech bubble over `character` ("ActorDialog.UICanvas"), hidden. Returns the character.
engine::GameObject& WithActorDialog(engine::GameObject& character, engine::Container& container,
                                    engine::RenderMode renderMode);
/// The inventory interface of a character on a menu platform. Returns the character.
engine::GameObject& WithInventoryUI(engine::GameObject& character, engine::Container& container,
                                    engine::RenderMode renderMode);
/// Lets `object` hide and show with the heads-up display.
void AddInGameUI(engine::GameObject& object, engine::Container& container);

}  // namespace tarnwell::core
