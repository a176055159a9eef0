/*
 * Runs the sky box and unit actor validators one after the other over small text grids and
 * compares each grid with its state before. A table gives the category, the starting grid and the
 * text expected in [0, 0]. Both validators get the same category, so a case also shows that the
 * one it does not concern changes nothing. A grid without cells is tried last.
 */
#include "mapbuilder/SkyBoxValidator.h"
#include "mapbuilder/UnitActorValidator.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnwell::mapbuilder {
namespace {

using core::GridObjectCategory;
using core::TextGrid;

struct Name {
    size_t row, column;
    const char* text;
};

// Cells that are not listed keep the empty text a new TextGrid gives them.
TextGrid GridOf(size_t rows, size_t columns, const std::vector<Name>& names) {
    TextGrid grid(rows, columns);
    for (const Name& n : names) grid.At(n.row, n.column) = n.text;
    return grid;
}

TEST(MapValidatorsTest, ADefaultIsWrittenOnlyWhereTheGridHasNone) {
    struct Case {
        const char* what;
        GridObjectCategory category;
        TextGrid grid;
        const char* atFirstCell;  // what [0, 0] holds afterwards
    };
    // The two rules differ. One unit actor elsewhere, even in row or column 28 of a 29 x 29 grid,
    // keeps "Player" out of [0, 0], which stays empty. For the sky box only [0, 0] counts: with
    // just [1, 2] set, it still gets "SkyBoxRed".
    const Case cases[] = {
        {"1 x 1 sky box empty", GridObjectCategory::SkyBox, GridOf(1, 1, {}), "SkyBoxRed"},
        {"1 x 1 sky box set", GridObjectCategory::SkyBox, GridOf(1, 1, {{0, 0, "Default.skybox"}}),
         "Default.skybox"},
        {"2 x 3 sky box, first set, last empty", GridObjectCategory::SkyBox,
         GridOf(2, 3, {{0, 0, "Default.skybox"}}), "Default.skybox"},
        {"2 x 3 sky box, only the last set", GridObjectCategory::SkyBox,
         GridOf(2, 3, {{1, 2, "Default.skybox"}}), "SkyBoxRed"},
        {"29 x 29 actors empty", GridObjectCategory::UnitActor, GridOf(29, 29, {}), "Player"},
        {"actor in row 28 only", GridObjectCategory::UnitActor, GridOf(29, 29, {{28, 5, "Cop.unitActor"}}),
         ""},
        {"actor in column 28 only", GridObjectCategory::UnitActor, GridOf(29, 29, {{5, 28, "Cop.unitActor"}}),
         ""},
        {"actor at [27, 27] only", GridObjectCategory::UnitActor, GridOf(29, 29, {{27, 27, "Cop.unitActor"}}),
         ""},
        {"2 x 2 actor at [0, 0]", GridObjectCategory::UnitActor, GridOf(2, 2, {{0, 0, "Cop.unitActor"}}),
         "Cop.unitActor"},
        {"1 x 3 actors empty", GridObjectCategory::UnitActor, GridOf(1, 3, {}), "Player"},
        {"terrain is not theirs", GridObjectCategory::Terrain, GridOf(2, 2, {}), ""},
        {"game objects are not theirs", GridObjectCategory::GameObject, GridOf(2, 2, {}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Validate writes into the grid it is given, so it gets a copy and c.grid stays as the
        // reference for the comparison below.
        TextGrid grid = c.grid;
        SkyBoxValidator sky;
        UnitActorValidator actors;
        sky.Validate(c.category, grid);
        actors.Validate(c.category, grid);
        EXPECT_EQ(grid.At(0, 0), c.atFirstCell);
        // Nothing but the first cell changes.
        for (size_t r = 0; r < grid.Rows(); ++r)
            for (size_t col = 0; col < grid.Columns(); ++col)
                if (r != 0 || col != 0) {
                    EXPECT_EQ(grid.At(r, col), c.grid.At(r, col)) << r << ", " << col;
                }
    }
    // There is no [0, 0] here, so a validator has to check for cells before it reads or writes the
    // first one.
    TextGrid none;
    SkyBoxValidator().Validate(GridObjectCategory::SkyBox, none);
    UnitActorValidator().Validate(GridObjectCategory::UnitActor, none);
    EXPECT_TRUE(none.Empty()) << "a grid without cells stays without";
}

}  // namespace
}  // namespace tarnwell::mapbuilder
