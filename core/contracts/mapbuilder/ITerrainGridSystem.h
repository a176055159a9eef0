#pragma once
// The terrain cell grid of the scene, as the map builder and the level generator reach it: cells
// numbered row by row (index = row * columnCount + column) that can be coloured, clicked and
// located in the world. Every call goes to the grid the construct "TerrainGridSystem.GameConstruct"
// made in the current scene; before there is one, a call throws std::logic_error. Rows, columns
// and indices outside the grid are refused (-1 or none) or clamped, never wrapped into another
// row. Frame thread only.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace tarnwell::core {

/// One cell by row and column.
struct Cell {
    int row = 0;
    int column = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

/// A cell as the editor's selection and CellGetAtPosition give it.
struct GridCell {
    GridCell(int x, int y, int index = 0) : x(x), y(y), index(index) {}
    int x;
    int y;
    int index;

    friend bool operator==(const GridCell&, const GridCell&) = default;
};

class ITerrainGridSystem {
public:
    virtual ~ITerrainGridSystem() = default;

    [[nodiscard]] virtual int columnCount() const = 0;
    [[nodiscard]] virtual int rowCount() const = 0;
    /// Every cell in index order, made anew on each call.
    [[nodiscard]] virtual std::vector<Cell> cells() const = 0;
    /// World size of one cell: the grid's cell size times its scale.
    [[nodiscard]] virtual glm::vec2 cellSize() const = 0;
    [[nodiscard]] virtual bool enableRectangleSelection() const = 0;
    virtual void setEnableRectangleSelection(bool enable) = 0;
    /// World x and z of the grid's centre.
    [[nodiscard]] virtual glm::vec2 gridCenter() const = 0;
    /// RGBA, components 0 to 1; an index outside the grid is ignored.
    virtual void CellSetColor(int cellIndex, const glm::vec4& color) = 0;
    /// From now on every click on a cell calls the action with (cell index, mouse button); each
    /// call adds one more subscription, and there is no removal.
    virtual void AddOnCellClick(std::function<void(int, int)> cellClickAction) = 0;
    /// None outside the grid.
    [[nodiscard]] virtual std::optional<Cell> GetCell(int cellIndex) const = 0;
    /// The world position of the cell's centre; none outside the grid.
    [[nodiscard]] virtual std::optional<glm::vec3> CellGetPosition(int cellIndex) const = 0;
    /// The cell at row, column: clamped to the grid, or -1 outside it when clamp is off.
    [[nodiscard]] virtual int CellGetIndex(int row, int column, bool clamp) const = 0;
    /// CellGetIndex with clamping on.
    [[nodiscard]] virtual int CellGetIndex(int row, int column) const = 0;
    virtual void ClearAll() = 0;
    /// The cell at column gridCellX and row gridCellY as x = its row, y = its column and its index;
    /// none outside the grid.
    [[nodiscard]] virtual std::optional<GridCell> CellGetAtPosition(int gridCellX, int gridCellY) const = 0;
    virtual void CellClear(int cellIndex) = 0;
    /// -1 outside the grid.
    [[nodiscard]] virtual int CellGetRow(int cellIndex) const = 0;
    [[nodiscard]] virtual int CellGetColumn(int cellIndex) const = 0;
    /// Callers pass the level's GridCellSize X and Y.
    virtual void SetCellScale(float x, float y) = 0;
};

}  // namespace tarnwell::core
