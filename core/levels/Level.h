/*
 * Keeps one level in memory as plain values behind the ILevel interface. The constructor takes the
 * grids, the environment and the templates; name, zone, order, music, offsets and the rest start
 * at the initial values below and are filled in by setters. Setters take ownership of what they
 * are given, and getters return references into the record for the larger members, so such a
 * reference must not outlive the level.
 */
#pragma once
// The level record: the content of a level file and a save record. The members below are in
// save order; the level file writes the properties in the order of LevelJson. Nothing is
// validated here: the map builder checks before saving, the level generator skips empty cells.

#include "core/levels/ILevel.h"

#include <utility>

namespace tarnwell::core {

class Level final : public ILevel {
public:
    /// New offsets: terrain, object and unit-actor offsets (0, 0, 0), unit-actor scale (1, 1, 1),
    /// grid cell size (0.3, 0.3, 0). Order 0, expected time 0, texts and music empty.
    Level(TextGrid map, TextGrid gameObjects, TextGrid unitActors, TextGrid objectives,
          std::optional<core::Enviroment> enviroment, TextGrid skyBox, std::string camera,
          std::string playerController);

    [[nodiscard]] const std::string& LevelName() const override { return levelName_; }
    void SetLevelName(std::string value) override { levelName_ = std::move(value); }
    [[nodiscard]] const TextGrid& Map() const override { return map_; }
    // On a level that is not const this overload is chosen, so cells can be edited in place;
    // through ILevel only the read-only one is visible. Editing or replacing one grid does not
    // adjust the others, so the caller keeps their shapes equal.
    [[nodiscard]] TextGrid& Map() { return map_; }
    void SetMap(TextGrid value) override { map_ = std::move(value); }
    [[nodiscard]] const TextGrid& GameObjects() const override { return gameObjects_; }
    [[nodiscard]] TextGrid& GameObjects() { return gameObjects_; }
    void SetGameObjects(TextGrid value) override { gameObjects_ = std::move(value); }
    // Enemies is the public and saved name of the grid that the constructor and the member call
    // unit actors.
    [[nodiscard]] const TextGrid& Enemies() const override { return unitActors_; }
    [[nodiscard]] TextGrid& Enemies() { return unitActors_; }
    void SetEnemies(TextGrid value) override { unitActors_ = std::move(value); }
    [[nodiscard]] const TextGrid& Objectives() const override { return objectives_; }
    [[nodiscard]] TextGrid& Objectives() { return objectives_; }
    void SetObjectives(TextGrid value) override { objectives_ = std::move(value); }
    // The type is written core::Enviroment because inside this class the plain name means this
    // method. There is no editable overload: to change the environment, set a new one.
    [[nodiscard]] const std::optional<core::Enviroment>& Enviroment() const override { return enviroment_; }
    void SetEnviroment(std::optional<core::Enviroment> value) override { enviroment_ = std::move(value); }
    [[nodiscard]] const TextGrid& SkyBox() const override { return skyBox_; }
    [[nodiscard]] TextGrid& SkyBox() { return skyBox_; }
    void SetSkyBox(TextGrid value) override { skyBox_ = std::move(value); }
    [[nodiscard]] const std::string& Camera() const override { return camera_; }
    void SetCamera(std::string value) override { camera_ = std::move(value); }
    [[nodiscard]] const std::string& PlayerController() const override { return playerController_; }
    void SetPlayerController(std::string value) override { playerController_ = std::move(value); }
    [[nodiscard]] std::int32_t OrderIndex() const override { return orderIndex_; }
    void SetOrderIndex(std::int32_t value) override { orderIndex_ = value; }
    // Description and caption are not part of ILevel, so code that needs them must hold a Level.
    [[nodiscard]] const std::string& LevelDescription() const { return levelDescription_; }
    void SetLevelDescription(std::string value) { levelDescription_ = std::move(value); }
    [[nodiscard]] const std::string& LevelCaption() const { return levelCaption_; }
    void SetLevelCaption(std::string value) { levelCaption_ = std::move(value); }
    [[nodiscard]] const std::string& Zone() const override { return zone_; }
    void SetZone(std::string value) override { zone_ = std::move(value); }
    [[nodiscard]] float ExpectedCompletionTime() const override { return expectedCompletionTime_; }
    void SetExpectedCompletionTime(float value) override { expectedCompletionTime_ = value; }
    [[nodiscard]] const std::vector<std::string>& Music() const override { return music_; }
    void SetMusic(std::vector<std::string> value) override { music_ = std::move(value); }
    [[nodiscard]] bool IsMultiplayer() const override { return isMultiplayer_; }
    void SetIsMultiplayer(bool value) override { isMultiplayer_ = value; }
    [[nodiscard]] const Offset& TerrainOffset() const override { return terrainOffset_; }
    void SetTerrainOffset(Offset value) override { terrainOffset_ = value; }
    [[nodiscard]] const Offset& ObjectOffset() const override { return objectOffset_; }
    void SetObjectOffset(Offset value) override { objectOffset_ = value; }
    [[nodiscard]] const Offset& UnitActorScale() const override { return unitActorScale_; }
    void SetUnitActorScale(Offset value) override { unitActorScale_ = value; }
    [[nodiscard]] const Offset& GridCellSize() const override { return gridCellSize_; }
    void SetGridCellSize(Offset value) override { gridCellSize_ = value; }
    [[nodiscard]] const Offset& UnitActorOffset() const override { return unitActorOffset_; }
    void SetUnitActorOffset(Offset value) override { unitActorOffset_ = value; }

private:
    // Members are initialized in this order whatever the constructor's list says; that list
    // follows it, so keep the two in step.
    TextGrid map_;
    TextGrid gameObjects_;
    TextGrid unitActors_;
    TextGrid objectives_;
    std::optional<core::Enviroment> enviroment_;
    TextGrid skyBox_;
    std::string camera_;
    std::string playerController_;
    std::int32_t orderIndex_ = 0;
    std::string levelDescription_;
    std::string levelCaption_;
    std::string zone_;
    float expectedCompletionTime_ = 0.0f;
    std::vector<std::string> music_;
    bool isMultiplayer_ = false;
    // Not a constructor argument: it stays empty until SetLevelName, and LevelFileName refuses an
    // empty name, so set it before a file name is needed.
    std::string levelName_;
    Offset terrainOffset_;
    Offset objectOffset_;
    // These initial values double as the reader's defaults: LevelFromJson passes them as
    // fallbacks, so changing one changes how files without that member load. A scale of 1 leaves
    // actors at their own size.
    Offset unitActorScale_{1.0f, 1.0f, 1.0f};
    Offset gridCellSize_{0.3f, 0.3f, 0.0f};
    Offset unitActorOffset_;
};

}  // namespace tarnwell::core
