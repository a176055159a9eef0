/*
 * Copies what the editor has placed into the level record and hands that record to the repository.
 * ExecuteCommand unpacks the dialog's settings and keeps the outcome, while Save does the work and
 * can be called directly for its result.
 */
#include "mapbuilder/SaveLevelCommand.h"

#include "core/contracts/progress/ILevelRepository.h"
#include "core/game/IMapToolBuilder.h"
#include "core/levels/LevelFileName.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::mapbuilder {

using core::GridObjectCategory;

// The result has the view's size, so a 2 x 3 view gives 2 x 3 names; null cells are skipped and
// keep the text grid's initial value.
core::TextGrid ToStringOfNames(const core::ObjectGridView& gameObjects) {
    core::TextGrid names(static_cast<std::size_t>(gameObjects.rows),
                         static_cast<std::size_t>(gameObjects.columns));
    for (int r = 0; r < gameObjects.rows; ++r) {
        for (int c = 0; c < gameObjects.columns; ++c) {
            if (const engine::GameObject* object = gameObjects.At(r, c))
                names.At(static_cast<std::size_t>(r), static_cast<std::size_t>(c)) = object->Name();
        }
    }
    return names;
}

SaveLevelCommand::SaveLevelCommand(std::shared_ptr<core::IMapToolBuilder> toolBuilderManager,
                                   std::shared_ptr<core::ILevelRepository> levelRepository)
    : CommandBase<std::any>("Save", {}, "", {}, "", {}, nullptr, true, false),
      tool_(std::move(toolBuilderManager)),
      levels_(std::move(levelRepository)) {}

void SaveLevelCommand::ExecuteCommand(std::any param) {
    // The pointer form of any_cast gives null on another type instead of throwing, and the
    // previous outcome then stays.
    if (const auto* settings = std::any_cast<LevelSettings>(&param))
        lastResult_ = Save(*settings);
}

engine::Result<void> SaveLevelCommand::Save(const LevelSettings& settings) {
    // A refused name writes nothing, so the level keeps the name it can be saved under.
    if (auto fileName = core::LevelFileName(settings.LevelName, "level"); !fileName)
        return fileName.Error();
    // The tool must hold a level by now, as the pointer is not checked.
    core::ILevel& level = *tool_->Level();
    const auto names = [this](GridObjectCategory category) {
        const std::optional<core::ObjectGridView> grid = tool_->GetObjectGrid(category);
        // A category the tool has no grid for is saved as a default text grid.
        return grid ? ToStringOfNames(*grid) : core::TextGrid();
    };
    level.SetMap(names(GridObjectCategory::Terrain));
    level.SetEnemies(names(GridObjectCategory::UnitActor));
    level.SetObjectives(names(GridObjectCategory::Objective));
    level.SetGameObjects(names(GridObjectCategory::GameObject));
    // These values are set before the write, and nothing here takes them back if the repository
    // returns an error.
    level.SetOrderIndex(settings.OrderIndex);
    level.SetLevelName(settings.LevelName);
    level.SetZone(settings.ZoneName);
    return levels_->SaveLevel(level);
}

}  // namespace tarnwell::mapbuilder
