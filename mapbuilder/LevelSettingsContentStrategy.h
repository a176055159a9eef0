#pragma once
// The map builder's level settings dialog: the level's environment, sky box, camera and player
// controller picked from the loaded templates, and its offsets, unit scale and cell size typed as
// numbers. Numbers are shown and read with a point as the decimal separator whatever the device's
// locale, as level files hold them. Submit writes every value into the edited level and refreshes
// the editor; when a number does not parse it writes nothing, says which field is wrong and stays
// open. Nothing is saved here: the values reach a file with the next save.

#include "core/prefabs/GamePrefabType.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "mapbuilder/LevelDialogContent.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Dropdown;
class InputField;
}  // namespace engine

namespace tarnwell::core {
class IEventManager;
class IGamePrefabRepository;
class ILevel;
class IMapToolBuilder;
}  // namespace tarnwell::core

namespace tarnwell::mapbuilder {

/// A number as the settings fields show it: the shortest text that reads back the same, "0.3".
[[nodiscard]] std::string FormatSetting(float value);
/// A number typed in a settings field, with a point as the decimal separator; none when the
/// whole text is not one finite number.
[[nodiscard]] std::optional<float> ParseSetting(const std::string& text);

class LevelSettingsContentStrategy final : public LevelDialogContent {
public:
    using Inject = engine::Deps<core::IEventManager, core::IGamePrefabRepository, core::IMapToolBuilder>;
    LevelSettingsContentStrategy(std::shared_ptr<core::IEventManager> events,
                                 std::shared_ptr<core::IGamePrefabRepository> prefabs,
                                 std::shared_ptr<core::IMapToolBuilder> mapToolBuilder);

    engine::Handle<engine::Dropdown> enviromentDropDown, skyBoxDropDown, cameraDropDown,
        playerControllerDropDown;
    engine::Handle<engine::InputField> terrainOffsetX, terrainOffsetY, terrainOffsetZ;
    engine::Handle<engine::InputField> objectOffsetX, objectOffsetY, objectOffsetZ;
    engine::Handle<engine::InputField> unitActorScaleX, unitActorScaleY, unitActorScaleZ;
    engine::Handle<engine::InputField> unitActorOffsetX, unitActorOffsetY, unitActorOffsetZ;
    engine::Handle<engine::InputField> gridSizeX, gridSizeY;

    /// True for a LevelSettingsPayLoad.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    void Submit() override;

private:
    void Fill(engine::Dropdown* dropDown, core::GamePrefabType kind, const std::string& current);
    [[nodiscard]] std::optional<std::string> Chosen(engine::Dropdown* dropDown) const;
    std::shared_ptr<core::IGamePrefabRepository> prefabs_;
    std::shared_ptr<core::IMapToolBuilder> mapToolBuilder_;
    std::shared_ptr<core::ILevel> level_;
};

}  // namespace tarnwell::mapbuilder
