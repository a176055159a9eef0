/*
 * Binds the map builder's component classes to the names that scene data uses for them, and ties
 * the named parts of each dialog to class members. Every type gets one Register call; for the
 * three dialogs the returned builder first passes through a shared helper, which adds the parts
 * inherited from the common base, and then takes the parts of that dialog alone. The compiler
 * checks the member pointers but not the strings, so a mistyped string still builds and simply
 * names a different part.
 */
#include "mapbuilder/MapBuilderComponents.h"

#include "core/contracts/progress/ILevelRepository.h"
#include "core/events/IEventManager.h"
#include "core/game/IMapToolBuilder.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/scene/ISceneManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "mapbuilder/LevelNameDialogContentStrategy.h"
#include "mapbuilder/LevelSettingsContentStrategy.h"
#include "mapbuilder/LoadLevelContentStrategy.h"
#include "mapbuilder/MapBuilder.h"
#include "mapbuilder/MapInputController.h"

namespace tarnwell::mapbuilder {
namespace {

// The parts every level dialog's template names, declared on their common base.
template <class T>
engine::ComponentRegistry::TypeBuilder<T> SharedDialogParts(engine::ComponentRegistry::TypeBuilder<T> type) {
    using TextRef = engine::Handle<engine::Text> T::*;
    using ButtonRef = engine::Handle<engine::Button> T::*;
    // The address of an inherited member has the base's pointer type, a member of
    // LevelDialogContent, while this builder is for T. The casts turn it into a pointer to a
    // member of T, which compiles only if T derives from LevelDialogContent.
    type.Reference("message", static_cast<TextRef>(&LevelDialogContent::message))
        .Reference("submitButton", static_cast<ButtonRef>(&LevelDialogContent::submitButton))
        .Reference("cancelButton", static_cast<ButtonRef>(&LevelDialogContent::cancelButton));
    return type;
}

}  // namespace

void RegisterMapBuilderComponents(engine::ComponentRegistry& registry) {
    registry.Register<MapInputController>("MapInputController");
    registry.Register<MapBuilder>("MapBuilder");
    using Name = LevelNameDialogContentStrategy;
    // The helper returns the builder for the same type, so the dialog's own parts can be chained
    // after the shared ones.
    SharedDialogParts(registry.Register<Name>("LevelNameDialogContentStrategy"))
        .Reference("LevelName", &Name::LevelName)
        .Reference("ZoneName", &Name::ZoneName)
        .Reference("OrderIndex", &Name::OrderIndex);
    using Settings = LevelSettingsContentStrategy;
    // The keys repeat the member names letter by letter, "enviromentDropDown" included; correcting
    // the spelling in the string alone would change the key that templates must use.
    SharedDialogParts(registry.Register<Settings>("LevelSettingsContentStrategy"))
        .Reference("enviromentDropDown", &Settings::enviromentDropDown)
        .Reference("skyBoxDropDown", &Settings::skyBoxDropDown)
        .Reference("cameraDropDown", &Settings::cameraDropDown)
        .Reference("playerControllerDropDown", &Settings::playerControllerDropDown)
        .Reference("terrainOffsetX", &Settings::terrainOffsetX)
        .Reference("terrainOffsetY", &Settings::terrainOffsetY)
        .Reference("terrainOffsetZ", &Settings::terrainOffsetZ)
        .Reference("objectOffsetX", &Settings::objectOffsetX)
        .Reference("objectOffsetY", &Settings::objectOffsetY)
        .Reference("objectOffsetZ", &Settings::objectOffsetZ)
        .Reference("unitActorScaleX", &Settings::unitActorScaleX)
        .Reference("unitActorScaleY", &Settings::unitActorScaleY)
        .Reference("unitActorScaleZ", &Settings::unitActorScaleZ)
        .Reference("unitActorOffsetX", &Settings::unitActorOffsetX)
        .Reference("unitActorOffsetY", &Settings::unitActorOffsetY)
        .Reference("unitActorOffsetZ", &Settings::unitActorOffsetZ)
        .Reference("gridSizeX", &Settings::gridSizeX)
        .Reference("gridSizeY", &Settings::gridSizeY);
    using Load = LoadLevelContentStrategy;
    SharedDialogParts(registry.Register<Load>("LoadLevelContentStrategy"))
        .Reference("zoneDropDown", &Load::zoneDropDown)
        .Reference("levelDropDown", &Load::levelDropDown);
}

}  // namespace tarnwell::mapbuilder
