/*
 * Forwards grid calls to the engine's terrain grid component, which Grid() looks up in the world
 * and remembers through a handle. Since each method goes through Grid(), each can throw when the
 * scene has no grid. The facade keeps no cell data of its own and translates between the engine's
 * plain indices and the core cell types.
 */
#include "mapbuilder/TerrainGridSystemFacade.h"

#include "engine/grid/TerrainGridSystem.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace tarnwell::mapbuilder {

// The handle is mutable so that const readers can refill it; the world is searched only when the
// remembered component no longer resolves.
engine::TerrainGridSystem& TerrainGridSystemFacade::Grid() const {
    if (engine::TerrainGridSystem* grid = grid_.Get())
        return *grid;
    auto* found = world_.FindObjectOfType<engine::TerrainGridSystem>();
    if (found == nullptr)
        throw std::logic_error("TerrainGridSystem: the scene has no terrain grid");
    grid_ = found;
    return *found;
}

int TerrainGridSystemFacade::columnCount() const {
    return Grid().columnCount;
}

int TerrainGridSystemFacade::rowCount() const {
    return Grid().rowCount;
}

std::vector<core::Cell> TerrainGridSystemFacade::cells() const {
    const engine::TerrainGridSystem& grid = Grid();
    std::vector<core::Cell> cells;
    // A negative count cast to size_t would ask for a huge reservation, hence the floor of 0.
    cells.reserve(static_cast<std::size_t>(std::max(grid.CellCount(), 0)));
    // Cells are added in index order, so a cell's place in the vector is its cell index.
    for (int index = 0; index < grid.CellCount(); ++index)
        cells.push_back({grid.CellRow(index), grid.CellColumn(index)});
    return cells;
}

glm::vec2 TerrainGridSystemFacade::cellSize() const {
    return Grid().CellWorldSize();
}

bool TerrainGridSystemFacade::enableRectangleSelection() const {
    return Grid().enableRectangleSelection;
}

void TerrainGridSystemFacade::setEnableRectangleSelection(bool enable) {
    Grid().enableRectangleSelection = enable;
}

glm::vec2 TerrainGridSystemFacade::gridCenter() const {
    return Grid().GridCenter();
}

void TerrainGridSystemFacade::CellSetColor(int cellIndex, const glm::vec4& color) {
    Grid().SetCellColor(cellIndex, color);
}

// The listener belongs to the component found now; nothing here carries it over to a grid found
// later.
void TerrainGridSystemFacade::AddOnCellClick(std::function<void(int, int)> cellClickAction) {
    Grid().AddCellClickListener(std::move(cellClickAction));
}

std::optional<core::Cell> TerrainGridSystemFacade::GetCell(int cellIndex) const {
    const engine::TerrainGridSystem& grid = Grid();
    // The index is checked first, so an outside index gives none rather than a made-up row and
    // column.
    if (!grid.Contains(cellIndex))
        return std::nullopt;
    return core::Cell{grid.CellRow(cellIndex), grid.CellColumn(cellIndex)};
}

std::optional<glm::vec3> TerrainGridSystemFacade::CellGetPosition(int cellIndex) const {
    return Grid().CellPosition(cellIndex);
}

int TerrainGridSystemFacade::CellGetIndex(int row, int column, bool clamp) const {
    return Grid().CellIndex(row, column, clamp);
}

// Clamps by default; callers that must notice a position off the grid pass false to the longer
// form.
int TerrainGridSystemFacade::CellGetIndex(int row, int column) const {
    return CellGetIndex(row, column, true);
}

void TerrainGridSystemFacade::ClearAll() {
    Grid().ClearAll();
}

// X is the column and y the row, so (3, 1) asks for row 1, column 3. Clamping is off, which lets a
// position outside come back as a negative index and end as none.
std::optional<core::GridCell> TerrainGridSystemFacade::CellGetAtPosition(int gridCellX, int gridCellY) const {
    const int index = Grid().CellIndex(gridCellY, gridCellX, false);
    if (index < 0)
        return std::nullopt;
    return core::GridCell(gridCellY, gridCellX, index);
}

void TerrainGridSystemFacade::CellClear(int cellIndex) {
    Grid().ClearCell(cellIndex);
}

int TerrainGridSystemFacade::CellGetRow(int cellIndex) const {
    return Grid().CellRow(cellIndex);
}

int TerrainGridSystemFacade::CellGetColumn(int cellIndex) const {
    return Grid().CellColumn(cellIndex);
}

void TerrainGridSystemFacade::SetCellScale(float x, float y) {
    Grid().SetGridScale({x, y});
}

}  // namespace tarnwell::mapbuilder
