#pragma once
// The scene objects the editor placed in one category, by [row, column] of the terrain grid. A
// manager gives a newly placed object its final position, scale and name; it never destroys
// objects. Rows and columns outside its grid are refused: nothing is stored, nothing is found.

#include "core/contracts/mapbuilder/GridObjectCategory.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

/// A grid of scene objects by [row, column]; a destroyed or empty cell reads null.
struct ObjectGridView {
    int rows = 0;
    int columns = 0;
    std::vector<engine::GameObject*> cells;  // row by row

    [[nodiscard]] engine::GameObject* At(int row, int column) const {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
};

class IGridObjectManager {
public:
    virtual ~IGridObjectManager() = default;

    [[nodiscard]] virtual GridObjectCategory Category() const = 0;
    /// An empty grid of `rows` by `columns`; what the earlier grid held is forgotten.
    virtual void Initialize(int rows, int columns) = 0;
    /// Places `go` by the category's rule and records it at [row, column], replacing what the cell
    /// held. False, with `go` untouched, for a cell outside the grid.
    virtual bool Add(int row, int column, engine::GameObject& go, const glm::vec3& position,
                     const glm::vec3& scale) = 0;
    /// Forgets whatever [row, column] holds.
    virtual void Remove(int row, int column) = 0;
    /// The live object at [row, column]; null for an empty cell, a destroyed object or a cell
    /// outside the grid.
    [[nodiscard]] virtual engine::GameObject* Get(int row, int column) const = 0;
    /// A snapshot of the grid.
    [[nodiscard]] virtual ObjectGridView GetAllObjects() const = 0;
};

}  // namespace tarnwell::core
