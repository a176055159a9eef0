#pragma once
// The loader of the scene "MapBuilder2" and the owner of the level editor's state: the level being
// edited, one grid object manager per category, the selected cells and the selected template.
// Placement, the editor's commands, saving and the level dialogs all act through it. Grids are
// [row, column]; rows and columns outside the terrain grid are refused, never wrapped. Frame
// thread only.

#include "core/contracts/mapbuilder/BuildToolButtonData.h"
#include "core/contracts/mapbuilder/IGridObjectManager.h"
#include "core/contracts/mapbuilder/ITerrainGridSystem.h"
#include "core/game/ILoadable.h"
#include "core/levels/ILevel.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarnwell::core {

class IMapToolBuilder : public ILoadable {
public:
    /// The template a cell click places; none: a click selects the cell.
    [[nodiscard]] virtual const std::optional<BuildToolButtonData>& SelectedButtonData() const = 0;
    virtual void SetSelectedButtonData(std::optional<BuildToolButtonData> data) = 0;
    /// Cells picked by clicks, in click order, x = column, y = row; a cell clicked twice is listed
    /// twice.
    [[nodiscard]] virtual std::vector<GridCell>& SelectedCells() = 0;
    [[nodiscard]] virtual const std::shared_ptr<ILevel>& Level() const = 0;
    virtual void SetLevel(std::shared_ptr<ILevel> level) = 0;

    /// Files the manager under its category; false, and the manager dropped, when the category
    /// has one already.
    virtual bool RegisterCategory(std::unique_ptr<IGridObjectManager> manager) = 0;
    /// The category's grid of placed objects; none without a manager.
    [[nodiscard]] virtual std::optional<ObjectGridView> GetObjectGrid(GridObjectCategory category) const = 0;
    /// Adds the level's offset and scale for the category and hands go to its manager.
    virtual void AddObject(GridObjectCategory category, int row, int column, engine::GameObject& go,
                           glm::vec3 position) = 0;
    /// The category's manager forgets the cell; the object stays in the scene.
    virtual void RemoveObject(GridObjectCategory category, int row, int column) = 0;
    /// The live object of the category at the cell, or null.
    [[nodiscard]] virtual engine::GameObject* GetObject(GridObjectCategory category, int row,
                                                        int column) const = 0;
    /// Creates and places the templates one level grid names, each at its [row, column]; empty
    /// cells, cells outside the terrain grid and unknown templates are skipped.
    virtual void LoadLevelContent(GridObjectCategory category, const TextGrid& categoryArray) = 0;
    /// Makes the level the edited one, refreshes and places its content.
    virtual void GetLevelContent(std::shared_ptr<ILevel> level) = 0;
    /// Destroys the placed terrain, unit actors, game objects and objectives and empties those
    /// four grids of the edited level.
    virtual void ClearSpawnedCategories() = 0;
    /// Destroys the category's objects over the grid's cells and writes `value` into every cell.
    virtual void ClearCategory(TextGrid& categoryArray, const std::string& value,
                               GridObjectCategory category) = 0;
    /// Colours every cell by whether a level boundary lies above it.
    virtual void ScanForColliders() = 0;
    /// Re-creates the (hidden) environment, applies the level's cell size, clears the selection.
    virtual void Refresh() = 0;
    /// Shows the hidden environment or hides the shown one; nothing without one.
    virtual void ToggleEnvironment() = 0;
};

}  // namespace tarnwell::core
