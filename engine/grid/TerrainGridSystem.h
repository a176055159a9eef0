#pragma once
// A rectangular grid of cells laid flat over the ground, centred on its object: cells numbered row
// by row (index = row * columns + column), rows running along +Z and columns along +X, each cell
// cellSize * gridScale world units wide. Cells can be coloured (drawn as flat tiles just above the
// ground) and clicked: a tap of a mouse button on the grid (pressed and released within a few
// pixels, with no other button held, neither end over an interface element), hit-tested along the
// main camera's pointer ray, calls every click listener with the cell's index and the button, so
// that drags, two-button pans and presses on the editor's panels place nothing. Out-of-range rows,
// columns and indices are refused (-1 or none) or clamped, never wrapped into another row. The
// grid lies flat and axis-aligned whatever its object's rotation. Frame thread only.

#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class GameObject;

class TerrainGridSystem final : public Component {
public:
    using CellClick = std::function<void(int cellIndex, int mouseButton)>;

    /// Set from the template; changing them later drops every colour.
    int rowCount = 29;
    int columnCount = 29;
    /// World size of a cell at grid scale (1, 1): x along columns, y along rows.
    glm::vec2 cellSize{10.0f, 10.0f};
    /// Stored for the editor; the grid itself selects nothing by rectangle.
    bool enableRectangleSelection = false;

    [[nodiscard]] int CellCount() const { return rowCount * columnCount; }
    [[nodiscard]] glm::vec2 GridScale() const { return gridScale_; }
    /// Scales every cell; cells keep their indices and colours.
    void SetGridScale(glm::vec2 scale);
    /// cellSize * GridScale().
    [[nodiscard]] glm::vec2 CellWorldSize() const { return cellSize * gridScale_; }
    /// The world x and z of the grid's centre: its object's position.
    [[nodiscard]] glm::vec2 GridCenter() const;

    /// The index of the cell at row, column. clamp: row and column are clamped to the grid;
    /// otherwise -1 when either is outside it.
    [[nodiscard]] int CellIndex(int row, int column, bool clamp) const;
    /// -1 outside the grid.
    [[nodiscard]] int CellRow(int index) const;
    [[nodiscard]] int CellColumn(int index) const;
    [[nodiscard]] bool Contains(int index) const { return index >= 0 && index < CellCount(); }
    /// The world position of the cell's centre, on the grid's plane; none outside the grid.
    [[nodiscard]] std::optional<glm::vec3> CellPosition(int index) const;
    /// The cell under a world point (its x and z), or -1.
    [[nodiscard]] int CellAtPoint(const glm::vec3& world) const;
    /// The cell where the ray meets the grid's plane, or -1.
    [[nodiscard]] int CellAtRay(const Ray& ray) const;

    /// Colours one cell; an index outside the grid is ignored.
    void SetCellColor(int index, const glm::vec4& color);
    [[nodiscard]] std::optional<glm::vec4> CellColor(int index) const;
    void ClearCell(int index);
    void ClearAll();

    /// Adds one more listener; the same function added twice is called twice. There is no removal.
    void AddCellClickListener(CellClick listener);
    /// Calls every listener, in the order they were added; what a pointer click does.
    void RaiseCellClick(int index, int mouseButton);

    /// Hit-tests the mouse buttons released this frame as taps.
    void Update() override;

    /// How far, in pixels, a pointer may move between press and release and still tap.
    static constexpr float kTapSlop = 10.0f;

private:
    struct Tile {
        glm::vec4 color{0.0f};
        Handle<GameObject> visual;
        bool colored = false;
    };

    void EnsureTiles();
    void PlaceTile(int index);
    [[nodiscard]] glm::vec3 Origin() const;
    [[nodiscard]] bool OverInterface(glm::vec2 pointer) const;

    glm::vec2 gridScale_{1.0f, 1.0f};
    std::vector<Tile> tiles_;
    std::vector<CellClick> listeners_;
    // Per mouse button: where the press that may still become a tap began.
    std::optional<glm::vec2> pressedAt_[3];
};

}  // namespace engine
