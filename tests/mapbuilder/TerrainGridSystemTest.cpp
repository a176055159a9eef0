/*
 * Drives the grid facade against the construct loaded from its template in a headless world. The
 * fixture registers the component types, adds scripted input and opens a scene; a test then
 * instantiates the construct, which the facade finds through the world. From there the tests check
 * index arithmetic, world positions, coloured tiles and clicks. Indices run row by row over 29 x
 * 29 cells, so index = row * 29 + column.
 */
#include "mapbuilder/TerrainGridSystemFacade.h"

#include "engine/assets/AssetStore.h"
#include "engine/grid/GridComponents.h"
#include "engine/grid/TerrainGridSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnwell::mapbuilder {
namespace {

// The game's own construct, in a headless scene with scripted input.
class TerrainGridSystemTest : public ::testing::Test {
protected:
    // The component types have to be in the registry before MakeConstruct loads a template that
    // uses them. The world takes ownership of the input source, so script is a bare pointer, taken
    // before the move and valid as long as the world keeps its input module.
    TerrainGridSystemTest() {
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterGridComponents(world.Registry());
        auto source = std::make_unique<engine::ScriptedInput>();
        script = source.get();
        world.AddModule(std::make_unique<engine::Input>(std::move(source)));
        world.CreateEmptyScene("MapBuilder2");
    }

    engine::GameObject& MakeConstruct() {
        auto construct = assets.LoadTemplate("Prefabs/GameConstructs/TerrainGridSystem.GameConstruct");
        return world.Instantiate(construct->root);
    }

    engine::World world;
    // Takes the world's registry, so it has to be declared after world.
    engine::AssetStore assets{engine::AssetStore::DefaultRoot(), world.Registry()};
    engine::ScriptedInput* script = nullptr;
    TerrainGridSystemFacade grid{world};
};

TEST_F(TerrainGridSystemTest, IndicesAreRowByRowAndNeverWrapIntoAnotherRow) {
    // The facade can be built before the construct exists; asking it for a size is what throws.
    EXPECT_THROW((void)grid.rowCount(), std::logic_error) << "no construct in the scene yet";
    MakeConstruct();
    ASSERT_EQ(grid.rowCount(), 29);
    ASSERT_EQ(grid.columnCount(), 29);

    struct Case {
        int row, column;
        bool clamp;
        int index;
    };
    // Without clamping, an outside row or column gives -1. Plain arithmetic would turn {0, 29}
    // into 29, which is the first cell of row 1. With clamping each part is limited to 0..28
    // first: {40, -3} becomes {28, 0}, 28 * 29 + 0 = 812, and {-5, 50} becomes {0, 28}, index 28.
    const Case cases[] = {
        {0, 0, false, 0},   {28, 28, false, 840}, {1, 2, false, 31},  {29, 0, false, -1}, {-1, 0, false, -1},
        {0, 29, false, -1}, {40, -3, true, 812},  {-5, 50, true, 28}, {3, 4, true, 91},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.CellGetIndex(c.row, c.column, c.clamp), c.index)
            << c.row << ", " << c.column << (c.clamp ? " clamped" : "");
    }
    EXPECT_EQ(grid.CellGetIndex(40, -3), 812) << "clamping is the default";

    // The position is given column first, the opposite of CellGetIndex: (3, 5) is column 3, row 5,
    // index 5 * 29 + 3 = 148.
    EXPECT_EQ(grid.CellGetAtPosition(3, 5), core::GridCell(5, 3, 148));
    EXPECT_FALSE(grid.CellGetAtPosition(29, 0).has_value());
    EXPECT_EQ(grid.GetCell(148), (core::Cell{5, 3}));
    EXPECT_FALSE(grid.GetCell(841).has_value());
    EXPECT_EQ(grid.CellGetRow(148), 5);
    EXPECT_EQ(grid.CellGetColumn(148), 3);
    // The row and column lookups answer -1 for an outside index, where GetCell answers with an
    // empty optional.
    EXPECT_EQ(grid.CellGetRow(-1), -1);
    EXPECT_EQ(grid.CellGetColumn(841), -1);
    const auto cells = grid.cells();
    ASSERT_EQ(cells.size(), 841u);
    EXPECT_EQ(cells[148], (core::Cell{5, 3}));
}

TEST_F(TerrainGridSystemTest, CellsLieAroundTheGridCentreScaledByTheLevelsCellSize) {
    engine::GameObject& construct = MakeConstruct();
    construct.GetTransform().SetPosition({5.0f, 1.0f, 7.0f});
    // The centre's second part is the construct's z, not its height y.
    EXPECT_EQ(grid.gridCenter(), glm::vec2(5.0f, 7.0f));
    // One unit a cell at the levels' cell scale of 0.3.
    EXPECT_NEAR(grid.cellSize().x * 0.3f, 1.0f, 1e-5f);
    EXPECT_NEAR(grid.cellSize().y * 0.3f, 1.0f, 1e-5f);

    // The expected sizes are the scale divided by 0.3: 0.9 / 0.3 = 3 along x and 1.5 / 0.3 = 5
    // along z.
    grid.SetCellScale(0.9f, 1.5f);
    EXPECT_NEAR(grid.cellSize().x, 3.0f, 1e-5f);
    EXPECT_NEAR(grid.cellSize().y, 5.0f, 1e-5f);
    struct Case {
        int index;
        glm::vec3 position;
    };
    // Columns along +X (3 units), rows along +Z (5 units), centred on (5, 1, 7).
    const Case cases[] = {{0, {5 - 42.0f, 1, 7 - 70.0f}},
                          {840, {5 + 42.0f, 1, 7 + 70.0f}},
                          {14 * 29 + 14, {5, 1, 7}},
                          {148, {5 - 42.0f + 9.0f, 1, 7 - 70.0f + 25.0f}}};
    // The middle cell is row 14, column 14, so cell 0 lies 14 * 3 = 42 and 14 * 5 = 70 units
    // before the centre. Cell 148 is 3 columns and 5 rows on from there, which adds 9 and 25.
    for (const Case& c : cases) {
        const auto position = grid.CellGetPosition(c.index);
        ASSERT_TRUE(position.has_value()) << c.index;
        EXPECT_NEAR(glm::distance(*position, c.position), 0.0f, 1e-4f) << c.index;
    }
    EXPECT_FALSE(grid.CellGetPosition(-1).has_value());
    EXPECT_FALSE(grid.CellGetPosition(841).has_value());
}

TEST_F(TerrainGridSystemTest, ColouredCellsShowAsTilesUntilCleared) {
    engine::GameObject& construct = MakeConstruct();
    auto& overlay = *construct.GetComponent<engine::TerrainGridSystem>();
    grid.CellSetColor(148, {1, 0, 0, 1});
    grid.CellSetColor(5, {0, 1, 0, 1});
    grid.CellSetColor(900, {0, 0, 1, 1});  // outside: ignored
    ASSERT_EQ(overlay.CellColor(148), glm::vec4(1, 0, 0, 1));
    // Tiles are children of the construct, named after their cell index.
    engine::GameObject* tile = construct.FindChild("Cell 148");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->ActiveSelf());
    EXPECT_NE(tile->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NEAR(tile->GetTransform().Position().x, grid.CellGetPosition(148)->x, 1e-4f);

    grid.CellClear(148);
    EXPECT_FALSE(overlay.CellColor(148).has_value());
    // Clearing deactivates the tile and does not destroy it, so this pointer stays good for the
    // checks below.
    EXPECT_FALSE(tile->ActiveSelf());
    grid.ClearAll();
    EXPECT_FALSE(overlay.CellColor(5).has_value());
    grid.CellSetColor(148, {0, 0, 1, 1});
    EXPECT_EQ(construct.FindChild("Cell 148"), tile) << "the tile is used again";
    EXPECT_TRUE(tile->ActiveSelf());
}

TEST_F(TerrainGridSystemTest, AClickOnACellReachesEveryListenerWithItsIndexAndButton) {
    MakeConstruct();
    engine::GameObject& eye = world.CreateGameObject("Eye");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    // High above the grid and pitched 90 degrees, the camera looks straight down on it.
    eye.GetTransform().SetPosition({0.0f, 120.0f, 0.0f});
    eye.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});

    std::vector<std::pair<int, int>> clicks;
    const auto record = [&](int index, int button) { clicks.emplace_back(index, button); };
    grid.AddOnCellClick(record);
    // The same callable added twice counts as two subscriptions, hence the two equal entries
    // expected below.
    grid.AddOnCellClick(record);
    world.Step(1.0f / 60.0f);

    const glm::vec3 screen = camera.WorldToScreenPoint(*grid.CellGetPosition(148));
    script->MouseMove({screen.x, screen.y});
    // Press and release are both scripted before the next step; the two steps after them leave
    // time for the click to be handled.
    script->MouseButton(1, true);
    script->MouseButton(1, false, 1);
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{148, 1}, {148, 1}})) << "one call per subscription";

    clicks.clear();
    // At about 3.33 units a cell, 29 columns reach some 48 units from the centre, so x = 200 is
    // well beside the grid.
    const glm::vec3 outside = camera.WorldToScreenPoint({200.0f, 0.0f, 0.0f});
    script->MouseMove({outside.x, outside.y});
    script->MouseButton(0, true);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(clicks.empty()) << "a click beside the grid is no cell's";
}

}  // namespace
}  // namespace tarnwell::mapbuilder
