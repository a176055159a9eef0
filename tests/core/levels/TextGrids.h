#pragma once
// A grid of template names written out row by row.

#include "core/settings/TextGrid.h"

#include <initializer_list>

namespace tarnwell::testing_levels {

inline core::TextGrid Grid(std::initializer_list<std::initializer_list<const char*>> rows) {
    const std::size_t columns = rows.size() == 0 ? 0 : rows.begin()->size();
    core::TextGrid grid(rows.size(), columns);
    std::size_t r = 0;
    for (const auto& row : rows) {
        std::size_t c = 0;
        for (const char* cell : row) grid.At(r, c++) = cell;
        ++r;
    }
    return grid;
}

}  // namespace tarnwell::testing_levels
