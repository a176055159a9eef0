// The map builder's three level dialogs in the real "MapBuilder2" scene, opened by their command
// buttons and filled as a player fills them: the name dialog saves, the settings dialog edits the
// level as a whole or not at all, the load-level dialog loads a level into the editor.

#include "core/contracts/progress/ILevelRepository.h"
#include "core/levels/ILevel.h"
#include "engine/ui/Dropdown.h"
#include "mapbuilder/LevelNameDialogContentStrategy.h"
#include "mapbuilder/LevelSettingsContentStrategy.h"
#include "mapbuilder/LoadLevelContentStrategy.h"
#include "mapbuilder/LoadLevelMapCommand.h"
#include "tests/mapbuilder/MapEditor.h"
#include "ui/UiElementBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tarnwell::mapbuilder {
namespace {

using core::GridObjectCategory;
using tarnwell_testing::MapEditor;

// Drives each dialog through the same path: Tap presses a command button, Open finds the content
// that appeared, Type fills its fields and Submit hands them over. The outcome is read from three
// places: the dialog's refusal text, the level held by the editor's tool, and the level repository
// with its files. An open dialog after Submit means the input was refused, a missing one that it
// was accepted. Two tests stand apart from that path: one checks the number parsing and formatting
// alone, and the load test ends by running its command without a dialog.
class LevelDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(editor.Open()); }

    /// Taps the command button with that label and lets the dialog open.
    void Tap(const std::string& label) {
        // Searches the world again on each call and presses the first match. The return keeps FAIL
        // for the case where no element has the label.
        for (auto* element : editor.test.world.FindObjectsOfType<ui::UiElementBase>()) {
            if (element->Verb() == label) {
                element->OnClick();
                editor.test.Steps(3);
                return;
            }
        }
        FAIL() << label;
    }
    /// The open dialog's content of that kind, or null.
    template <class T>
    [[nodiscard]] T* Open() const {
        // A content object can exist while its dialog is hidden, so only an active one counts.
        // That lets the tests read null as closed and the same pointer as still open.
        for (T* content : editor.test.world.FindObjectsOfType<T>())
            if (content->Owner().ActiveInHierarchy())
                return content;
        return nullptr;
    }
    static void Type(const engine::Handle<engine::InputField>& field, const std::string& text) {
        // A fatal assertion in a helper leaves only the helper, so the calling test carries on
        // after a null field.
        ASSERT_NE(field.Get(), nullptr);
        field.Get()->SetText(text);
    }
    [[nodiscard]] int HighestOrder() const {
        // Starting from 0 makes the result 0 for an empty repository, so the dialog would then be
        // expected to offer 1.
        int highest = 0;
        for (const auto& level : editor.levels->GetLevels()) highest = std::max(highest, level->OrderIndex());
        return highest;
    }
    // Counts in the test's data folder and below it, as a level may be saved in a subfolder. The
    // iterator throws if the folder does not exist.
    [[nodiscard]] std::size_t LevelFiles() const {
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(editor.test.data.Path()))
            files += entry.path().extension() == ".level" ? 1 : 0;
        return files;
    }

    MapEditor editor;
};

TEST_F(LevelDialogsTest, TheNameDialogOffersTheNextOrderAndSavesOnlyWhatItCanOrSaysWhy) {
    editor.Place("WoodenCrate.gameObject", 2, 3);
    // Taken before the dialog opens and before anything is saved, so it serves both the offered
    // order, highest + 1, and the later check that the saved level comes last.
    const int highest = HighestOrder();
    Tap("Export");
    auto* dialog = Open<LevelNameDialogContentStrategy>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->LevelName.Get()->GetText(), "");
    EXPECT_EQ(dialog->ZoneName.Get()->GetText(), "");
    EXPECT_EQ(dialog->OrderIndex.Get()->GetText(), std::to_string(highest + 1));

    // One row of refused input, with a fragment the refusal must contain. Each row has a single
    // fault: the first three pair a bad name with a good order, the last three the good name
    // "Fine" with a bad order.
    struct Refused {
        const char* name;
        const char* order;
        const char* says;
    };
    for (const Refused& entry :
         {Refused{"../escape", "3", "not saved"}, Refused{"a/b", "3", "not saved"},
          Refused{"", "3", "not saved"}, Refused{"Fine", "3x", "whole number"},
          Refused{"Fine", "", "whole number"}, Refused{"Fine", "1.5", "whole number"}}) {
        // All three fields are typed anew for each row, because the refused dialog stays open with
        // the previous row's text in it.
        Type(dialog->LevelName, entry.name);
        Type(dialog->ZoneName, "Custom");
        Type(dialog->OrderIndex, entry.order);
        dialog->Submit();
        editor.test.Steps(3);
        EXPECT_EQ(Open<LevelNameDialogContentStrategy>(), dialog) << entry.name << " stays open";
        EXPECT_NE(dialog->Refusal().find(entry.says), std::string::npos)
            << entry.name << ": " << dialog->Refusal();
        // The name is still empty, so a refusal does not rename the level being edited even when
        // the name itself was fine.
        EXPECT_EQ(editor.Tool()->Level()->LevelName(), "") << entry.name;
    }
    EXPECT_EQ(LevelFiles(), 0u);

    // An order index of 0 takes the repository's next free one.
    Type(dialog->LevelName, "My First Level");
    // The zone is not typed again: it still holds "Custom" from the last refused row, which is why
    // the level is looked up there.
    Type(dialog->OrderIndex, "0");
    dialog->Submit();
    editor.test.Steps(3);
    EXPECT_EQ(Open<LevelNameDialogContentStrategy>(), nullptr) << "a save closes the dialog";
    auto saved = editor.levels->GetLevel("My First Level", "Custom");
    ASSERT_TRUE(saved) << saved.Error().message;
    EXPECT_GT(saved.Value()->OrderIndex(), highest) << "after every level";
    EXPECT_EQ(saved.Value()->GameObjects().At(2, 3), "WoodenCrate.gameObject");
    EXPECT_EQ(LevelFiles(), 1u);
}

TEST_F(LevelDialogsTest, TheSettingsDialogShowsTheLevelAndWritesEveryValueOrNone) {
    Tap("Settings");
    auto* dialog = Open<LevelSettingsContentStrategy>();
    ASSERT_NE(dialog, nullptr);
    const auto text = [](const engine::Handle<engine::InputField>& field) { return field.Get()->GetText(); };
    EXPECT_EQ(text(dialog->terrainOffsetX), "0");
    EXPECT_EQ(text(dialog->unitActorScaleY), "1");
    EXPECT_EQ(text(dialog->gridSizeX), "0.3");
    EXPECT_EQ(text(dialog->gridSizeY), "0.3");
    ASSERT_FALSE(dialog->enviromentDropDown.Get()->Options().empty());
    ASSERT_FALSE(dialog->cameraDropDown.Get()->Options().empty());

    // A number that does not read: nothing of the edit reaches the level, and the dialog says which.
    const std::shared_ptr<core::ILevel> level = editor.Tool()->Level();
    // A copy of the cell size, to compare with after each refused edit.
    const core::Offset cells = level->GridCellSize();
    for (const char* bad : {"abc", "0,25", "", "1e999", "nan", "0.2.5"}) {
        // A good offset goes in beside the bad cell size. Had the dialog written values as it read
        // them, the offset would be 0.5 after the refusal instead of 0.
        Type(dialog->terrainOffsetY, "0.5");
        Type(dialog->gridSizeY, bad);
        dialog->Submit();
        editor.test.Steps(2);
        EXPECT_EQ(Open<LevelSettingsContentStrategy>(), dialog) << bad;
        EXPECT_NE(dialog->Refusal().find("Cell size Y"), std::string::npos)
            << bad << ": " << dialog->Refusal();
        EXPECT_EQ(level->TerrainOffset().Y, 0.0f) << bad;
        EXPECT_EQ(level->GridCellSize(), cells) << bad;
        EXPECT_EQ(level->Camera(), "") << bad;
        EXPECT_FALSE(level->Enviroment() && !level->Enviroment()->EnvironmentPrefabName().empty()) << bad;
    }

    // The leading space is accepted. The offset of 0.5 typed in the loop is still in its field, so
    // this submit writes it too. Both 0.5 and 0.25 are exact in binary, so the checks can use
    // plain equality.
    Type(dialog->gridSizeX, " 0.25");
    Type(dialog->gridSizeY, "0.25");
    engine::Dropdown& cameras = *dialog->cameraDropDown.Get();
    // Picks the last option, for example index 2 of 3, so the check cannot pass on a default first
    // choice. The list was asserted not empty above.
    cameras.SetValue(static_cast<int>(cameras.Options().size()) - 1);
    const std::string camera = cameras.Options().back().text;
    dialog->Submit();
    editor.test.Steps(3);
    EXPECT_EQ(Open<LevelSettingsContentStrategy>(), nullptr);
    EXPECT_EQ(level->TerrainOffset().Y, 0.5f);
    EXPECT_EQ(level->GridCellSize().X, 0.25f);
    EXPECT_EQ(level->Camera(), camera);
    ASSERT_TRUE(level->Enviroment().has_value());
    EXPECT_FALSE(level->Enviroment()->EnvironmentPrefabName().empty()) << "the first environment is taken";
    EXPECT_FALSE(level->SkyBox().At(0, 0).empty());
    ASSERT_NE(editor.Tool()->Environment(), nullptr) << "the refresh spawns the environment, hidden";
    EXPECT_FALSE(editor.Tool()->Environment()->ActiveSelf());
}

TEST(LevelSettingsNumbersTest, NumbersReadAndShowWithAPointWhateverTheLocale) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Spaces around a number, a plus sign and an exponent are read. A decimal comma, infinity, a
    // value beyond the range of a float and text after the number give no value.
    for (const Case& c : {Case{"0.3", 0.3f}, Case{"-2", -2.0f}, Case{"+1.5", 1.5f}, Case{" 4 ", 4.0f},
                          Case{"1e2", 100.0f}, Case{"0,3", std::nullopt}, Case{"", std::nullopt},
                          Case{"inf", std::nullopt}, Case{"1e999", std::nullopt}, Case{"3 4", std::nullopt}})
        EXPECT_EQ(ParseSetting(c.text), c.value) << c.text;
    // The float nearest to 0.3 is slightly more than 0.3, yet the text must be the short form a
    // player would type, with no trailing digits.
    EXPECT_EQ(FormatSetting(0.3f), "0.3");
    EXPECT_EQ(FormatSetting(-1.25f), "-1.25");
    EXPECT_EQ(FormatSetting(0.0f), "0");
}

TEST_F(LevelDialogsTest, TheLoadDialogListsAZonesLevelsAndLoadsACopyIntoTheEditor) {
    Tap("Load lvl");
    auto* dialog = Open<LoadLevelContentStrategy>();
    ASSERT_NE(dialog, nullptr);
    engine::Dropdown& zones = *dialog->zoneDropDown.Get();
    engine::Dropdown& levels = *dialog->levelDropDown.Get();
    const std::vector<std::string> allZones = editor.levels->GetZones();
    // The test switches to the second zone and later loads a level from it, so it needs at least
    // two.
    ASSERT_GE(allZones.size(), 2u);
    ASSERT_EQ(zones.Options().size(), allZones.size());
    const auto names = [&](const std::string& zone) {
        std::vector<std::string> out;
        for (const auto& level : editor.levels->GetLevels(zone)) out.push_back(level->LevelName());
        return out;
    };
    // Reads the dropdown afresh on each call, so the same lambda sees the new list after the zone
    // changes. The lists are compared as vectors, so their order counts too.
    const auto shown = [&] {
        std::vector<std::string> out;
        for (const auto& option : levels.Options()) out.push_back(option.text);
        return out;
    };
    EXPECT_EQ(shown(), names(allZones[0])) << "the first zone's levels are there at once";
    // No frame is stepped before the check: changing the zone has to refill the level list at
    // once.
    zones.SetValue(1);
    EXPECT_EQ(shown(), names(allZones[1]));

    zones.SetValue(0);
    // Copied before Submit closes the dialog. No level is picked by hand, so the test relies on
    // the refilled list having its first entry selected.
    const std::string chosen = levels.Options()[0].text;
    dialog->Submit();
    editor.test.Steps(3);
    EXPECT_EQ(Open<LoadLevelContentStrategy>(), nullptr);
    const std::shared_ptr<core::ILevel> original = editor.levels->GetLevel(chosen, allZones[0]).Value();
    ASSERT_EQ(editor.Tool()->Level()->LevelName(), chosen);
    // The names match but the pointers differ, so edits in the tool do not reach the level the
    // repository hands out.
    EXPECT_NE(editor.Tool()->Level(), original) << "the editor edits a copy";
    int placed = 0;
    for (int r = 0; r < editor.Grid()->rowCount(); ++r)
        for (int c = 0; c < editor.Grid()->columnCount(); ++c)
            placed += editor.Tool()->GetObject(GridObjectCategory::Terrain, r, c) != nullptr;
    EXPECT_GT(placed, 0);

    // Loading another level clears the editor's grids, never the repository's level.
    const core::TextGrid before = original->Map();
    LoadLevelMapCommand load(editor.Tool(), editor.levels);
    ASSERT_TRUE(load.Execute(DropDownLoadSettings(names(allZones[1])[0], allZones[1], "")).Ok());
    EXPECT_EQ(original->Map(), before);

    // A level the repository does not hold leaves the editor as it is.
    const std::shared_ptr<core::ILevel> editing = editor.Tool()->Level();
    EXPECT_FALSE(load.Execute(DropDownLoadSettings("Nowhere", allZones[0], "")).Ok());
    EXPECT_EQ(editor.Tool()->Level(), editing);
}

}  // namespace
}  // namespace tarnwell::mapbuilder
