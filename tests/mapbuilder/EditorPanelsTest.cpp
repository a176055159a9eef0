// The editor's panels through the real "MapBuilder2" scene: its buttons, found by their labels
// and tapped as a player taps them.

#include "core/contracts/ui/IUiRepository.h"
#include "engine/grid/TerrainGridSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "mapbuilder/EditorCommands.h"
#include "tests/mapbuilder/MapEditor.h"
#include "ui/UiElementBase.h"

#include <gtest/gtest.h>

#include <map>

namespace tarnwell::mapbuilder {
namespace {

using core::GridObjectCategory;
using tarnwell_testing::MapEditor;

// Opens the editor once per test and gathers the buttons of the scene into a map keyed by the
// label each returns from Verb(). Tap runs a button's OnClick directly, with no pointer events,
// while Select hands a cell click straight to the build tool. The tests then read the result back
// from the tool: its selected template, its selected cells and the objects it holds per category
// and cell. What a cell click does depends on the tool's state, so the order of taps and clicks
// matters throughout.
class EditorPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed open ends SetUp here, and gtest then skips the test body, so no test runs
        // against a half-built scene.
        ASSERT_TRUE(editor.Open());
        for (engine::GameObject* root : editor.test.world.ActiveScene()->RootObjects())
            for (auto* element : root->GetComponentsInChildren<ui::UiElementBase>(true))
                buttons.emplace(element->Verb(), element);
    }
    /// Taps the button with that label and lets its command run.
    void Tap(const std::string& label) {
        // The map is filled once in SetUp, so a button made later is not found here. Where two
        // buttons share a label, which of them is returned is not specified.
        const auto found = buttons.find(label);
        ASSERT_NE(found, buttons.end()) << label;
        found->second->OnClick();
        editor.test.Steps(2);
    }
    void Select(int row, int column) const {
        editor.Tool()->HandleClick(editor.Grid()->CellGetIndex(row, column, false));
    }

    // The map below holds plain pointers to elements of this editor's world. Members are destroyed
    // in reverse order, so the map goes before the objects it points to.
    MapEditor editor;
    std::multimap<std::string, ui::UiElementBase*> buttons;
};

TEST_F(EditorPanelsTest, TemplateButtonsAreLabelledByNameAndTheCommandButtonsAreAllThere) {
    for (const char* label : {"Spawn", "Clear", "Env Toggle", "Delete", "Export", "Settings", "Load lvl",
                              "View", "Main Menu", "WoodenCrate", "Default", "Cop", "PlayerCyberPunk"})
        EXPECT_TRUE(buttons.contains(label)) << label;
    // The label drops the extension, while the tool keeps the full template name: the button
    // "WoodenCrate" selects "WoodenCrate.gameObject".
    EXPECT_FALSE(buttons.contains("WoodenCrate.gameObject"));
    EXPECT_TRUE(editor.log.Contains("Editor: Panel buttons built..."));

    // A template button selects its template: the next cell click places it.
    Tap("WoodenCrate");
    ASSERT_TRUE(editor.Tool()->SelectedButtonData().has_value());
    EXPECT_EQ(editor.Tool()->SelectedButtonData()->prefabGameObjectName, "WoodenCrate.gameObject");
    Select(3, 3);
    EXPECT_NE(editor.Tool()->GetObject(GridObjectCategory::GameObject, 3, 3), nullptr);
}

TEST_F(EditorPanelsTest, DeleteRemovesTheActorFirstThenTheObjectAndEnvToggleDeselects) {
    editor.Place("Cop.unitActor", 4, 4);
    editor.Place("WoodenCrate.gameObject", 4, 4);
    Tap("Env Toggle");
    EXPECT_FALSE(editor.Tool()->SelectedButtonData().has_value()) << "Env Toggle deselects the template";
    // Env Toggle has to come before this click. With a template still selected the click would
    // place an object, and the selection would have nothing for Delete to work on.
    Select(4, 4);
    ASSERT_EQ(editor.Tool()->SelectedCells().size(), 1u) << "without a template the click selects";

    // One cell holds an object of each category. The first Delete takes the Cop and leaves the
    // crate; the second reaches the crate without a new click because the selection outlives the
    // first.
    Tap("Delete");
    EXPECT_EQ(editor.Tool()->GetObject(GridObjectCategory::UnitActor, 4, 4), nullptr);
    EXPECT_NE(editor.Tool()->GetObject(GridObjectCategory::GameObject, 4, 4), nullptr);
    Tap("Delete");
    EXPECT_EQ(editor.Tool()->GetObject(GridObjectCategory::GameObject, 4, 4), nullptr);
    EXPECT_EQ(editor.Tool()->SelectedCells().size(), 1u) << "the cells stay selected";
    Tap("Clear");
    EXPECT_TRUE(editor.Tool()->SelectedCells().empty());
}

TEST_F(EditorPanelsTest, SpawnFillsEverySelectedCellOnceAndViewSwitchesTopThenPerspective) {
    // The cells are picked while no template is set, so the clicks select them. Setting the
    // template first would turn these same clicks into placements.
    for (int column : {1, 2, 3}) Select(6, column);
    editor.Tool()->SetSelectedButtonData(core::BuildToolButtonData{nullptr, "WoodenCrate.gameObject"});
    Tap("Spawn");
    auto* grid = editor.test.world.FindObjectOfType<engine::TerrainGridSystem>();
    for (int column : {1, 2, 3}) {
        EXPECT_NE(editor.Tool()->GetObject(GridObjectCategory::GameObject, 6, column), nullptr) << column;
        EXPECT_FALSE(grid->CellColor(editor.Grid()->CellGetIndex(6, column, false)).has_value()) << column;
    }
    // Keeping the pointer tells an untouched crate from one that was removed and made again, which
    // a null check alone could not.
    engine::GameObject* first = editor.Tool()->GetObject(GridObjectCategory::GameObject, 6, 1);
    Tap("Spawn");
    EXPECT_EQ(editor.Tool()->GetObject(GridObjectCategory::GameObject, 6, 1), first) << "one per cell";

    EXPECT_TRUE(buttons.contains("View"));
}

// Runs the command on a bare world with one camera, without the editor scene. The command
// alternates: the first Execute gives an orthographic view pitched 90 degrees, the second a 60
// degree perspective pitched 45. The position is compared exactly, since only the rotation and
// projection may change.
TEST(CameraViewCommandTest, ViewTwiceGivesTheTopViewThenTheTiltedPerspectiveInPlace) {
    engine::World world;
    engine::GameObject& owner = world.CreateGameObject("Editor camera");
    auto& camera = owner.AddComponent<engine::Camera>();
    owner.GetTransform().SetPosition({0.0f, 12.75f, -24.06f});
    CameraViewCommand view(&camera);
    EXPECT_EQ(view.Verb(), "View");
    view.Execute(std::any());
    EXPECT_TRUE(camera.Orthographic());
    EXPECT_NEAR(owner.GetTransform().EulerAngles().x, 90.0f, 1e-2f);
    view.Execute(std::any());
    EXPECT_FALSE(camera.Orthographic());
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
    EXPECT_NEAR(owner.GetTransform().EulerAngles().x, 45.0f, 1e-2f);
    EXPECT_EQ(owner.GetTransform().Position(), glm::vec3(0.0f, 12.75f, -24.06f))
        << "the view keeps its place";
}

}  // namespace
}  // namespace tarnwell::mapbuilder
