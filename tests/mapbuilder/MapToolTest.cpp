// The level editor through the real "MapBuilder2" scene: placement by category and height, the
// selection, saving into the temporary data folder and loading back, and the names it refuses.

#include "core/levels/Level.h"
#include "engine/grid/TerrainGridSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "mapbuilder/CategoryGridManagers.h"
#include "mapbuilder/MapToolSpawnerHelper.h"
#include "mapbuilder/SaveLevelCommand.h"
#include "tests/mapbuilder/MapEditor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarnwell::mapbuilder {
namespace {

using core::GridObjectCategory;
using tarnwell_testing::MapEditor;

// Follows a template key through the editor: from text to category, to an object standing in a
// cell, to text in a saved level and back to an object. This first test takes the string rules
// alone, without a scene. The tests after it each get a freshly opened editor, place objects
// through the tool and look them up by category, row and column. Saving goes through
// SaveLevelCommand into the level repository, and the same repository reads the level back for
// comparison. The key ties the stages together, being both the placed object's name and the text
// in the level's grid.
TEST(MapToolCategoriesTest, ATemplateKeysKindNamesItsCategoryAndItsInstanceNameGivesTheKeyBack) {
    struct Case {
        const char* key;
        std::optional<GridObjectCategory> category;
    };
    // The kind is matched with its exact case: "Red.skyBox" has a category while "UI.skybox" has
    // none. A key also needs exactly one dot, so "Crate" and "A.gameObject.terrain" are both
    // turned down.
    const Case cases[] = {
        {"Default.terrain", GridObjectCategory::Terrain},
        {"WoodenCrate.gameObject", GridObjectCategory::GameObject},
        {"Cop.objective", GridObjectCategory::Objective},
        {"Default.enviroment", GridObjectCategory::Enviroment},
        {"Red.skyBox", GridObjectCategory::SkyBox},
        {"Cop.unitActor", GridObjectCategory::UnitActor},
        {"PlayerCyberPunk.PlayerUnitActor", GridObjectCategory::UnitActor},
        {"UI.skybox", std::nullopt},
        {"Crate.GameObject", std::nullopt},
        {"Crate", std::nullopt},
        {"A.gameObject.terrain", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CategoryOfTemplate(c.key), c.category) << c.key;

    // The "(Clone)" suffix is cut off, a name without it passes unchanged, and what remains must
    // be two parts around one dot with something before it; otherwise there is no value.
    EXPECT_EQ(FixInstanceName("WoodenCrate.gameObject(Clone)"), "WoodenCrate.gameObject");
    EXPECT_EQ(FixInstanceName("Tutorial.objective"), "Tutorial.objective");
    EXPECT_EQ(FixInstanceName("A.b.c"), std::nullopt);
    EXPECT_EQ(FixInstanceName(".terrain"), std::nullopt);
    // Spaces around the name go too, including the one left in front of the removed suffix.
    EXPECT_EQ(GetCleanName(" Default.terrain (Clone)"), "Default.terrain");
}

class MapToolTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the grids, the selection and the data folder
    // start afresh every time.
    void SetUp() override { ASSERT_TRUE(editor.Open()); }

    [[nodiscard]] MapToolBuild2& Tool() const { return *editor.Tool(); }
    // For cells inside the grid only, since the position is dereferenced without a check.
    [[nodiscard]] glm::vec3 CellAt(int row, int column) const {
        return *editor.Grid()->CellGetPosition(editor.Grid()->CellGetIndex(row, column, false));
    }
    // The zone has no part in the path: a level's file lies directly in the data folder under the
    // level's name.
    [[nodiscard]] std::filesystem::path LevelFile(const std::string& name) const {
        return editor.test.data.Path() / (name + ".level");
    }

    MapEditor editor;
};

TEST_F(MapToolTest, TheNewLevelHasFourSeparateGridsOfTheTerrainGridsSize) {
    ASSERT_EQ(editor.Grid()->rowCount(), 29);
    auto level = std::dynamic_pointer_cast<core::Level>(Tool().Level());
    ASSERT_NE(level, nullptr);
    // Writes to one grid and looks at the same cell in the others, which would show the text too
    // if the grids shared their storage.
    level->Map().At(3, 4) = "Default.terrain";
    EXPECT_EQ(level->GameObjects().At(3, 4), "");
    EXPECT_EQ(level->Enemies().At(3, 4), "");
    EXPECT_EQ(level->Objectives().At(3, 4), "");

    // Placing in one category fills that category only; the other grids keep the cell free.
    editor.Place("WoodenCrate.gameObject", 5, 6);
    ASSERT_NE(Tool().GetObject(GridObjectCategory::GameObject, 5, 6), nullptr);
    for (auto category :
         {GridObjectCategory::Terrain, GridObjectCategory::Objective, GridObjectCategory::UnitActor})
        EXPECT_EQ(Tool().GetObject(category, 5, 6), nullptr) << static_cast<int>(category);
}

TEST_F(MapToolTest, PlacedObjectsStandByTheirCategorysRuleOnePerCategoryInACell) {
    editor.Place("Default.terrain", 2, 3);
    engine::GameObject* tile = Tool().GetObject(GridObjectCategory::Terrain, 2, 3);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Name(), "Default.terrain");
    const float tileHeight = LastRendererHeight(*tile);
    ASSERT_GT(tileHeight, 0.0f);
    // The tile is raised by half its own height: one 0.2 high stands 0.1 above the cell's
    // position.
    EXPECT_NEAR(tile->GetTransform().Position().y, CellAt(2, 3).y + tileHeight * 0.5f, 1e-4f);

    // A unit actor stands on top of the tile; a second one in the cell is refused, a crate is not.
    editor.Place("Cop.unitActor", 2, 3);
    engine::GameObject* cop = Tool().GetObject(GridObjectCategory::UnitActor, 2, 3);
    ASSERT_NE(cop, nullptr);
    EXPECT_EQ(cop->Name(), "Cop.unitActor");
    // The actor is raised by the full height of the tile's mesh, so over a tile 0.2 high it stands
    // 0.2 above the cell. Inactive children are searched as well.
    const float meshHeight = tile->GetComponentInChildren<engine::MeshRenderer>(true)->WorldBounds().Size().y;
    EXPECT_NEAR(cop->GetTransform().Position().y, CellAt(2, 3).y + meshHeight, 1e-4f);
    editor.Place("Alicia.unitActor", 2, 3);
    // Comparing pointers shows that the first actor stayed, and was not swapped for another.
    EXPECT_EQ(Tool().GetObject(GridObjectCategory::UnitActor, 2, 3), cop);
    editor.Place("WoodenCrate.gameObject", 2, 3);
    engine::GameObject* crate = Tool().GetObject(GridObjectCategory::GameObject, 2, 3);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Name(), "WoodenCrate.gameObject");
    // A game object's height comes from its own scale and ignores the tile under it: a scale of 1
    // puts it 1.5 above the cell.
    const float scaleY = crate->GetTransform().LocalScale().y;
    EXPECT_NEAR(crate->GetTransform().Position().y, CellAt(2, 3).y + scaleY * 1.5f, 1e-4f);

    // An objective stands 1.5 times its scale above the origin, whatever the cell.
    editor.Place("Cop.objective", 7, 7);
    engine::GameObject* objective = Tool().GetObject(GridObjectCategory::Objective, 7, 7);
    ASSERT_NE(objective, nullptr);
    EXPECT_NEAR(objective->GetTransform().Position().y, objective->GetTransform().LocalScale().y * 1.5f,
                1e-4f);
}

TEST_F(MapToolTest, CellsOutsideTheGridAreRefusedNeverWrapped) {
    engine::World& world = editor.test.world;
    Tool().SetSelectedButtonData(core::BuildToolButtonData{nullptr, "WoodenCrate.gameObject"});
    // A grid of 29 x 29 has the indices 0 to 840, so 841 is the first one past the end and -1 the
    // one before the start.
    Tool().HandleClick(841);
    Tool().HandleClick(-1);
    // With cells numbered row by row, row 0, column 29 would come out as index 29, which is row 1,
    // column 0. Rows and columns therefore have to be checked separately, not just the index made
    // from them.
    for (auto [row, column] : {std::pair{29, 0}, std::pair{-1, 0}, std::pair{0, 29}}) {
        engine::GameObject& made = world.CreateGameObject("Stray.gameObject");
        // The tool takes charge of the object even when it refuses the cell: the scan of the root
        // objects below expects the refused ones to be gone.
        Tool().AddObject(GridObjectCategory::GameObject, row, column, made, {0, 0, 0});
        EXPECT_EQ(Tool().GetObject(GridObjectCategory::GameObject, row, column), nullptr);
    }
    // Lets a frame pass so that objects being removed have left the scene before its roots are
    // listed.
    editor.test.Steps(1);
    for (engine::GameObject* root : world.ActiveScene()->RootObjects()) {
        EXPECT_FALSE(root->Name().starts_with("WoodenCrate")) << "nothing placed";
        EXPECT_FALSE(root->Name().starts_with("Stray")) << "nothing no grid holds is left over";
    }
    const auto grid = Tool().GetObjectGrid(GridObjectCategory::GameObject);
    ASSERT_TRUE(grid.has_value());
    // Looks at the whole grid, because a wrapped placement would turn up in some valid cell and
    // not in the one asked for.
    for (engine::GameObject* cell : grid->cells) EXPECT_EQ(cell, nullptr);
}

TEST_F(MapToolTest, AClickWithoutATemplateSelectsTheCellEveryTime) {
    const int index = editor.Grid()->CellGetIndex(4, 9, false);
    Tool().HandleClick(index);
    // The second click on the same cell neither deselects it nor is merged with the first; the
    // selection simply holds the cell twice.
    Tool().HandleClick(index);
    ASSERT_EQ(Tool().SelectedCells().size(), 2u);
    EXPECT_EQ(Tool().SelectedCells()[0], core::GridCell(9, 4, 0)) << "x is the column, y the row";
    auto* grid = editor.test.world.FindObjectOfType<engine::TerrainGridSystem>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->CellColor(index), MapToolBuild2::kSelectedColor);
    // Drops the selection and also paints the selected cell back to the free colour.
    Tool().Refresh();
    EXPECT_TRUE(Tool().SelectedCells().empty());
    EXPECT_EQ(grid->CellColor(index), MapToolBuild2::kFreeColor);
}

// The level as the repository reads it back from its file.
std::shared_ptr<core::ILevel> ReadBack(const MapEditor& editor, const std::string& name,
                                       const std::string& zone) {
    auto found = editor.levels->GetLevel(name, zone);
    // A failed read becomes null, so callers assert on the pointer before using it.
    return found ? found.Value() : nullptr;
}

// A grid without rows or columns counts as empty too, so a caller that cares about the size has to
// check it separately.
bool AllEmpty(const core::TextGrid& grid) {
    for (size_t r = 0; r < grid.Rows(); ++r)
        for (size_t c = 0; c < grid.Columns(); ++c)
            if (!grid.At(r, c).empty())
                return false;
    return true;
}

TEST_F(MapToolTest, SavingAnEmptyNewLevelWritesEmptyGridsAndTheDefaults) {
    SaveLevelCommand save(editor.Tool(), editor.levels);
    // The settings travel inside a std::any and are recognised by their type; the 0 asks for an
    // order index to be chosen.
    save.Execute(std::any(LevelSettings("Empty", "Custom", 0)));
    // The result has no value until a save has been attempted, which tells "nothing tried" from
    // "tried and failed".
    ASSERT_TRUE(save.LastResult().has_value());
    ASSERT_TRUE(save.LastResult()->Ok()) << save.LastResult()->Error().message;
    ASSERT_TRUE(std::filesystem::exists(LevelFile("Empty")));

    const auto level = ReadBack(editor, "Empty", "Custom");
    ASSERT_NE(level, nullptr);
    for (const core::TextGrid* grid :
         {&level->Map(), &level->GameObjects(), &level->Enemies(), &level->Objectives()}) {
        EXPECT_EQ(grid->Rows(), 29u);
        EXPECT_EQ(grid->Columns(), 29u);
        EXPECT_TRUE(AllEmpty(*grid));
    }
    // The sky box is a single template for the level, yet it is stored as a grid of one cell.
    ASSERT_EQ(level->SkyBox().Rows(), 1u);
    ASSERT_EQ(level->SkyBox().Columns(), 1u);
    EXPECT_EQ(level->SkyBox().At(0, 0), "");
    ASSERT_TRUE(level->Enviroment().has_value());
    EXPECT_EQ(level->Enviroment()->EnvironmentPrefabName(), "");
    EXPECT_EQ(level->Enviroment()->EnviromentPosition(), glm::vec3(0.0f, -0.2f, 0.0f));
    EXPECT_FLOAT_EQ(level->GridCellSize().X, 0.3f);
    EXPECT_FLOAT_EQ(level->GridCellSize().Y, 0.3f);
    EXPECT_FLOAT_EQ(level->GridCellSize().Z, 0.0f);
    EXPECT_GT(level->OrderIndex(), 0) << "order index 0 becomes the highest + 1";
    // The chosen index is also set on the level being edited, so the editor and the file agree.
    EXPECT_EQ(Tool().Level()->OrderIndex(), level->OrderIndex());

    // A parameter that is not the dialog's settings saves nothing.
    SaveLevelCommand other(editor.Tool(), editor.levels);
    other.Execute(std::any(std::string("Empty2")));
    EXPECT_FALSE(other.LastResult().has_value());
    EXPECT_FALSE(std::filesystem::exists(LevelFile("Empty2")));
}

TEST_F(MapToolTest, ASavedLevelLoadsBackWithEveryTemplateInItsCellAndCategory) {
    struct Placed {
        const char* key;
        GridObjectCategory category;
        int row, column;
    };
    // The corners 0, 0 and 28, 28 would expose a slip of one at either edge. Cells 0, 0 and 14, 3
    // each hold two objects of different categories, which must come back separately.
    const Placed placed[] = {
        {"Default.terrain", GridObjectCategory::Terrain, 0, 0},
        {"OrangeCube.terrain", GridObjectCategory::Terrain, 28, 28},
        {"PlayerCyberPunk.PlayerUnitActor", GridObjectCategory::UnitActor, 0, 0},
        {"Cop.unitActor", GridObjectCategory::UnitActor, 14, 3},
        {"WoodenCrate.gameObject", GridObjectCategory::GameObject, 14, 3},
        {"Cop.objective", GridObjectCategory::Objective, 20, 1},
    };
    for (const Placed& p : placed) editor.Place(p.key, p.row, p.column);
    SaveLevelCommand save(editor.Tool(), editor.levels);
    ASSERT_TRUE(save.Save(LevelSettings("My First Level", "Custom", 0)).Ok());
    auto saved = ReadBack(editor, "My First Level", "Custom");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Map().At(28, 28), "OrangeCube.terrain");
    EXPECT_EQ(saved->Enemies().At(14, 3), "Cop.unitActor");
    EXPECT_EQ(saved->GameObjects().At(14, 3), "WoodenCrate.gameObject");
    EXPECT_EQ(saved->Objectives().At(20, 1), "Cop.objective");
    EXPECT_EQ(saved->Map().At(14, 3), "");

    // Emptied, then loaded back from the repository's copy.
    Tool().ClearSpawnedCategories();
    editor.test.Steps(1);
    for (const Placed& p : placed) EXPECT_EQ(Tool().GetObject(p.category, p.row, p.column), nullptr) << p.key;
    // Clearing empties the edited level's text as well as the spawned objects. The copy in `saved`
    // must be independent of it, or there would be nothing left to load.
    EXPECT_TRUE(AllEmpty(Tool().Level()->Map()));
    Tool().GetLevelContent(saved);
    for (const Placed& p : placed) {
        engine::GameObject* object = Tool().GetObject(p.category, p.row, p.column);
        ASSERT_NE(object, nullptr) << p.key;
        EXPECT_EQ(object->Name(), p.key);
    }
    // Loaded unit actors stand at the cell's height plus the offset, not on the tile.
    engine::GameObject* player = Tool().GetObject(GridObjectCategory::UnitActor, 0, 0);
    // This cell has a tile, so placing the player by hand had put it one tile height further up;
    // loading does not repeat that rule.
    EXPECT_NEAR(player->GetTransform().Position().y, CellAt(0, 0).y, 1e-4f);

    // Saved again under another name: a second file from the same edited level.
    ASSERT_TRUE(save.Save(LevelSettings("My Second Level", "Custom", 7)).Ok());
    auto second = ReadBack(editor, "My Second Level", "Custom");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->OrderIndex(), 7);
    EXPECT_EQ(second->Enemies(), saved->Enemies());
    EXPECT_EQ(Tool().Level()->LevelName(), "My Second Level");
}

TEST_F(MapToolTest, HostileLevelNamesAreRefusedWithNothingWrittenAndTheLevelUnchanged) {
    editor.Place("WoodenCrate.gameObject", 1, 1);
    // Each name breaks a rule of its own or in its own way: empty, a path upwards, either kind of
    // slash, a leading dot, a control character, or a length of 65.
    const std::string names[] = {
        "", "../escape", "a/b", "a\\b", ".hidden", "..", std::string("tab\there"), std::string(65, 'x')};
    for (const std::string& name : names) {
        // A new command for each name, so the result read below cannot be left over from the name
        // before.
        SaveLevelCommand save(editor.Tool(), editor.levels);
        save.Execute(std::any(LevelSettings(name, "Custom", 0)));
        ASSERT_TRUE(save.LastResult().has_value()) << name;
        EXPECT_FALSE(save.LastResult()->Ok()) << name;
        // The settings must be refused before any of them reaches the level; a name or order index
        // set first would stay behind after the failure.
        EXPECT_EQ(Tool().Level()->LevelName(), "") << name;
        EXPECT_EQ(Tool().Level()->OrderIndex(), 0) << name;
    }
    // "../escape" would land beside the data folder, where the count below does not look.
    EXPECT_FALSE(std::filesystem::exists(editor.test.data.Path().parent_path() / "escape.level"));
    size_t files = 0;
    // Searched with subfolders, since "a/b" could otherwise leave its file one level down
    // unnoticed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(editor.test.data.Path()))
        files += entry.path().extension() == ".level" ? 1 : 0;
    EXPECT_EQ(files, 0u);
}

}  // namespace
}  // namespace tarnwell::mapbuilder
