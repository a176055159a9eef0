#pragma once
// A rectangular grid of template names over the terrain cell grid. The first index is the row,
// the second the column; an empty text places nothing.

#include <cassert>
#include <cstddef>
#include <string>
#include <vector>

namespace tarnwell::core {

class TextGrid {
public:
    TextGrid() = default;
    TextGrid(std::size_t rows, std::size_t columns)
        : rows_(rows), columns_(columns), cells_(rows * columns) {}

    [[nodiscard]] std::size_t Rows() const { return rows_; }
    [[nodiscard]] std::size_t Columns() const { return columns_; }
    /// True for a grid with no cells.
    [[nodiscard]] bool Empty() const { return cells_.empty(); }

    [[nodiscard]] const std::string& At(std::size_t row, std::size_t column) const {
        assert(row < rows_ && column < columns_);
        return cells_[row * columns_ + column];
    }
    [[nodiscard]] std::string& At(std::size_t row, std::size_t column) {
        assert(row < rows_ && column < columns_);
        return cells_[row * columns_ + column];
    }

    friend bool operator==(const TextGrid&, const TextGrid&) = default;

private:
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::vector<std::string> cells_;  // row by row
};

}  // namespace tarnwell::core
