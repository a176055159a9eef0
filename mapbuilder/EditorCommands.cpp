/*
 * Carries out the actions behind the editor's buttons. The parameter of ExecuteCommand is ignored
 * throughout: the commands read the chosen template and cells from the shared map tool at the
 * moment of the click, and the view command reads its camera. Placing and deleting work cell by
 * cell, and both address a cell by row and column, which are its y and x.
 */
#include "mapbuilder/EditorCommands.h"

#include "core/events/IEventManager.h"
#include "core/game/IMapToolBuilder.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "mapbuilder/MapToolSpawnerHelper.h"
#include "mapbuilder/SaveLevelCommand.h"

namespace tarnwell::mapbuilder {

using core::GridObjectCategory;

EditorCommand::EditorCommand(std::string verb)
    : CommandBase<std::any>(std::move(verb), {}, "", {}, "", {}, nullptr, true, false) {}

SpawnPrefabCommand::SpawnPrefabCommand(std::shared_ptr<core::IMapToolBuilder> tool,
                                       std::shared_ptr<core::IGamePrefabRepository> prefabs,
                                       std::shared_ptr<core::ITerrainGridSystem> grid)
    : EditorCommand("Spawn"), tool_(std::move(tool)), prefabs_(std::move(prefabs)), grid_(std::move(grid)) {}

void SpawnPrefabCommand::ExecuteCommand(std::any /*param*/) {
    // Both a template and at least one cell are needed; otherwise the click does nothing and the
    // colouring stays.
    if (!tool_->SelectedButtonData() || tool_->SelectedCells().empty())
        return;
    // A copy: placing may not change the selection, but the list is the tool's.
    const std::vector<core::GridCell> cells = tool_->SelectedCells();
    for (const core::GridCell& cell : cells) {
        MapToolSpawnerHelper::SpawnPrefab(cell, *tool_, *prefabs_, *grid_);
        // Row comes first: a cell with x 3 and y 5 is looked up as (5, 3). The colouring goes
        // whatever came of the spawn, as no result is checked.
        grid_->CellClear(grid_->CellGetIndex(cell.y, cell.x));
    }
}

DeSelectPrefabCommand::DeSelectPrefabCommand(std::shared_ptr<core::IMapToolBuilder> tool)
    : EditorCommand("Clear"), tool_(std::move(tool)) {}

void DeSelectPrefabCommand::ExecuteCommand(std::any /*param*/) {
    // Cleared before the refresh, so that the refresh already finds no template chosen.
    tool_->SetSelectedButtonData(std::nullopt);
    tool_->Refresh();
}

ToggleEnvironmentCommand::ToggleEnvironmentCommand(std::shared_ptr<core::IMapToolBuilder> tool)
    : EditorCommand("Env Toggle"), tool_(std::move(tool)) {}

void ToggleEnvironmentCommand::ExecuteCommand(std::any /*param*/) {
    tool_->SetSelectedButtonData(std::nullopt);
    tool_->ToggleEnvironment();
}

DeleteSelectedPrefabCommand::DeleteSelectedPrefabCommand(std::shared_ptr<core::IMapToolBuilder> tool,
                                                         std::shared_ptr<core::ITerrainGridSystem> grid)
    : EditorCommand("Delete"), tool_(std::move(tool)), grid_(std::move(grid)) {}

void DeleteSelectedPrefabCommand::ExecuteCommand(std::any /*param*/) {
    // The order runs from what stands on a cell down to the ground, so a tile goes only when
    // nothing else is left. A cell with a unit actor on terrain takes two clicks to empty.
    constexpr GridObjectCategory kOrder[] = {GridObjectCategory::UnitActor, GridObjectCategory::GameObject,
                                             GridObjectCategory::Objective, GridObjectCategory::Terrain};
    for (const core::GridCell& cell : tool_->SelectedCells()) {
        bool deleted = false;
        for (GridObjectCategory category : kOrder) {
            engine::GameObject* object = tool_->GetObject(category, cell.y, cell.x);
            if (object == nullptr)
                continue;
            // The tool lets go of the object before it is destroyed, so its grid does not refer to
            // a dying object. The pointer fetched above is still needed for the destruction.
            tool_->RemoveObject(category, cell.y, cell.x);
            object->GetWorld().Destroy(*object);
            deleted = true;
            break;
        }
        // A cell that lost an object keeps its colouring, and a further click goes on with the
        // next category there.
        if (!deleted)
            grid_->CellClear(grid_->CellGetIndex(cell.y, cell.x));
    }
}

ExportLevelCommand::ExportLevelCommand(std::shared_ptr<core::IMapToolBuilder> tool,
                                       std::shared_ptr<core::IEventManager> events,
                                       std::shared_ptr<core::ILevelRepository> levels)
    : EditorCommand("Export"),
      tool_(std::move(tool)),
      events_(std::move(events)),
      levels_(std::move(levels)) {}

void ExportLevelCommand::ExecuteCommand(std::any /*param*/) {
    // Each click makes a new save command that shares ownership of the tool and the repository, so
    // it can be run after this call has returned.
    events_->TriggerEvent(core::EventType::ShowDialog, std::make_shared<SaveLevelCommand>(tool_, levels_));
}

CameraViewCommand::CameraViewCommand(engine::Camera* camera) : EditorCommand("View"), camera_(camera) {}

void CameraViewCommand::ExecuteCommand(std::any /*param*/) {
    // The camera is held by handle and may be gone by the time of the click; the command then does
    // nothing.
    engine::Camera* camera = camera_.Get();
    if (camera == nullptr)
        return;
    // The current view is read from the camera and not remembered here, so a change made elsewhere
    // cannot put the button out of step.
    if (camera->Orthographic())
        Perspective();
    else
        Orthographic();
}

void CameraViewCommand::Orthographic() {
    // Checked again because this method is public and can be called without going through
    // ExecuteCommand.
    if (engine::Camera* camera = camera_.Get()) {
        camera->SetOrthographic(true);
        camera->SetFieldOfView(9.0f);
        camera->Owner().GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    }
}

void CameraViewCommand::Perspective() {
    if (engine::Camera* camera = camera_.Get()) {
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60.0f);
        camera->Owner().GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    }
}

}  // namespace tarnwell::mapbuilder
