/*
 * Exercises the repository that merges two sources of levels: built-in ones under the asset
 * folder's Zones and saved ones in the data folder. The tests place files in temporary folders,
 * then ask Repository() for the object under test, which loads what is there at that moment. Lists
 * come back by order index and can be narrowed to a zone, while saving assigns the next index,
 * writes a file and makes the level available at once. A golden text pins the exact bytes of a
 * saved level.
 */
#include "progress/DirectoryLevelRepository.h"

#include "core/levels/LevelJson.h"
#include "engine/assets/AssetStore.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/core/levels/HostileLevelNames.h"
#include "tests/core/levels/TextGrids.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace tarnwell::progress {
namespace {

namespace fs = std::filesystem;

// A level file exactly as the map builder lays one out.
constexpr std::string_view kGoldenLevelFile = R"({
  "OrderIndex": 3,
  "LevelDescription": null,
  "LevelCaption": "The \"docks\"",
  "Zone": "Harbour",
  "ExpectedCompletionTime": 90.5,
  "Music": [
    "Theme.AudioClip"
  ],
  "IsMultiplayer": false,
  "LevelName": "Docks",
  "Map": [
    [
      "Default.terrain",
      "OrangeCube.terrain"
    ],
    [
      "",
      "Default.terrain"
    ]
  ],
  "GameObjects": null,
  "Enemies": [
    [
      "",
      "Droid.unitActor"
    ],
    [
      "",
      ""
    ]
  ],
  "Objectives": null,
  "Enviroment": {
    "EnvironmentPrefabName": "Default.enviroment",
    "EnviromentPosition": {
      "x": 4.35,
      "y": 0.0,
      "z": -0.2
    }
  },
  "SkyBox": [
    [
      "Default.skybox"
    ]
  ],
  "Camera": "GameCamera.camera",
  "PlayerController": "AutoShoot.playerController",
  "TerrainOffset": {
    "X": 0.0,
    "Y": 0.0,
    "Z": 0.0
  },
  "ObjectOffset": {
    "X": 0.00001,
    "Y": 1000000.0,
    "Z": 0.0
  },
  "UnitActorScale": {
    "X": 1.0,
    "Y": 1.0,
    "Z": 1.0
  },
  "GridCellSize": {
    "X": 0.3,
    "Y": 0.3,
    "Z": 0.0
  },
  "UnitActorOffset": {
    "X": 0.0,
    "Y": 0.0,
    "Z": 0.0
  }
}
)";

using testing_levels::Grid;

// Builds in memory the level that kGoldenLevelFile describes, apart from the order index: it stays
// 0 here and becomes 3 on saving. Grids passed as {} and the unset description appear in the file
// as null, while the scale and cell size come from the defaults of core::Level.
core::Level GoldenLevel() {
    core::Level level(Grid({{"Default.terrain", "OrangeCube.terrain"}, {"", "Default.terrain"}}), {},
                      Grid({{"", "Droid.unitActor"}, {"", ""}}), {},
                      core::Enviroment("Default.enviroment", {4.35f, 0.0f, -0.2f}),
                      Grid({{"Default.skybox"}}), "GameCamera.camera", "AutoShoot.playerController");
    level.SetLevelName("Docks");
    level.SetZone("Harbour");
    level.SetLevelCaption("The \"docks\"");
    level.SetExpectedCompletionTime(90.5f);
    level.SetMusic({"Theme.AudioClip"});
    // Very small and very large values pin the number format: the file must hold 0.00001 and
    // 1000000.0, not an exponent form.
    level.SetObjectOffset({0.00001f, 1e6f, 0.0f});
    return level;
}

// A level with empty grids and no environment, enough for tests of listing and lookup. The added
// newline matches the end of a file the repository writes.
std::string LevelText(std::string name, std::string zone, int order, bool multiplayer = false) {
    core::Level level({}, {}, {}, {}, std::nullopt, {}, "", "");
    level.SetLevelName(std::move(name));
    level.SetZone(std::move(zone));
    level.SetOrderIndex(order);
    level.SetIsMultiplayer(multiplayer);
    return core::LevelToJsonText(level) + "\n";
}

class LevelRepositoryTest : public ::testing::Test {
protected:
    void BuiltIn(const std::string& file, std::string_view text) {
        Write(assets_.Path() / "Zones" / file, text);
    }
    void Saved(const std::string& file, std::string_view text) { Write(data_.Path() / file, text); }
    // Creates missing parents, since Zones doesn't exist in a fresh folder, and writes in binary
    // so that line ends stay as given.
    static void Write(const fs::path& path, std::string_view text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string SavedText(const std::string& file) const {
        auto text = engine::Files::ReadAllText(data_.Path() / file);
        return text ? text.Value() : std::string();
    }

    // Built on the first call, so files meant to be loaded must be in place before it. Initialize
    // does the loading; further calls return the same object without loading again.
    DirectoryLevelRepository& Repository() {
        if (!repository_) {
            store_.emplace(assets_.Path(), registry_);
            repository_.emplace(*store_, storage_);
            repository_->Initialize();
        }
        return *repository_;
    }

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<core::ILevel>>& levels) {
        std::vector<std::string> names;
        for (const auto& level : levels) names.push_back(level->LevelName());
        return names;
    }

    testing_io::TempFolder assets_;
    testing_io::TempFolder data_;
    engine::ComponentRegistry registry_;
    std::shared_ptr<engine::SaveStorage> storage_ =
        std::make_shared<engine::SaveStorage>(engine::DataFolder(data_.Path()));
    // The asset store is declared ahead of the repository that is built on it, so it is destroyed
    // after it.
    std::optional<engine::AssetStore> store_;
    std::optional<DirectoryLevelRepository> repository_;
};

TEST_F(LevelRepositoryTest, ListsBuiltInAndSavedLevelsInOrderAndSkipsWhatItCannotRead) {
    BuiltIn("B.level", LevelText("B", "Second", 2));
    BuiltIn("A.level", LevelText("A", "First", 1));
    BuiltIn("Broken.level", "{ not json");
    BuiltIn("Nothing.level", "null\n");
    BuiltIn("Lobby.level", LevelText("Lobby", "Online", 0, true));
    BuiltIn("Readme.txt", "not a level");
    Saved("C.level", LevelText("C", "First", 2));
    // The lowercase ending meta keeps this file out of the list below, whereas DMeta with a
    // capital letter is loaded: the comparison is case sensitive.
    Saved("Cmeta.level", LevelText("Cmeta", "First", 4));
    Saved("DMeta.level", LevelText("DMeta", "Third", 5));
    Saved("Bad.level", "[1, 2]");
    // Progress files share the data folder with saved levels, so the longer extension must not
    // pass for .level.
    Saved("E.levelprogress", "not a level file");
    // Has to start before Repository() is first called, because the failures are logged while
    // loading.
    engine::LogCapture capture;

    auto& repository = Repository();

    // Equal indexes keep their load order: the built-in B before the saved C.
    EXPECT_EQ(Names(repository.GetLevels()), (std::vector<std::string>{"A", "B", "C", "DMeta"}));
    EXPECT_EQ(Names(repository.GetLevels("First")), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(repository.GetLevels("first").empty()) << "zones compare exactly";
    // Online is absent because its single level, Lobby, is multiplayer.
    EXPECT_EQ(repository.GetZones(), (std::vector<std::string>{"First", "Second", "Third"}));

    auto lobby = repository.GetLevel("Lobby", "Online");
    ASSERT_TRUE(lobby.Ok()) << "a multiplayer level is in no list, but found by name";
    EXPECT_TRUE(lobby.Value()->IsMultiplayer());
    auto missing = repository.GetLevel("A", "Second");
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().code, engine::ErrorCode::NotFound);

    EXPECT_TRUE(capture.Contains("Failed to load built-in level: Zones/Broken.level"));
    EXPECT_TRUE(capture.Contains("Failed to load level: " + (data_.Path() / "Bad.level").string()));
}

TEST_F(LevelRepositoryTest, ASavedLevelIsWrittenInTheMapBuildersLayoutAndReadBack) {
    // With index 2 as the highest, the level saved next gets 2 + 1 = 3, the number in the golden
    // text.
    BuiltIn("A.level", LevelText("A", "Harbour", 2));
    auto& repository = Repository();
    core::Level level = GoldenLevel();

    ASSERT_TRUE(repository.SaveLevel(level).Ok());

    EXPECT_EQ(level.OrderIndex(), 3) << "placed after the highest before it is written";
    EXPECT_EQ(SavedText("Docks.level"), kGoldenLevelFile);
    auto listed = repository.GetLevel("Docks", "Harbour");
    ASSERT_TRUE(listed.Ok());
    EXPECT_EQ(listed.Value()->OrderIndex(), 3);
    EXPECT_EQ(listed.Value()->ObjectOffset(), (core::Offset{0.00001f, 1e6f, 0.0f}));
    const auto* read = dynamic_cast<const core::Level*>(listed.Value().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(core::LevelToJsonText(*read) + "\n", kGoldenLevelFile) << "read back byte for byte";

    // A second save of the same name replaces the first; a built-in level of that name stays first.
    level.SetExpectedCompletionTime(60.0f);
    // 60 seconds replaces 90.5, so the lookup below tells the new entry from the old one, and the
    // list must not name Docks twice.
    ASSERT_TRUE(repository.SaveLevel(level).Ok());
    EXPECT_EQ(Names(repository.GetLevels()), (std::vector<std::string>{"A", "Docks"}));
    EXPECT_FLOAT_EQ(repository.GetLevel("Docks", "Harbour").Value()->ExpectedCompletionTime(), 60.0f);
    core::Level shadow = GoldenLevel();
    shadow.SetLevelName("A");
    // Saving under a built-in name succeeds, yet the shadow is placed after the highest index as
    // well; reading 2 therefore means the built-in level was found first.
    ASSERT_TRUE(repository.SaveLevel(shadow).Ok());
    EXPECT_EQ(repository.GetLevel("A", "Harbour").Value()->OrderIndex(), 2) << "the built-in one";
}

TEST_F(LevelRepositoryTest, AHostileNameIsRefusedAndNothingIsWritten) {
    BuiltIn("A.level", LevelText("A", "Harbour", 1));
    auto& repository = Repository();
    for (const std::string& name : testing_levels::HostileLevelNames()) {
        // Made anew for each name, so the check for an index of 0 isn't affected by an earlier
        // pass.
        core::Level level = GoldenLevel();
        level.SetLevelName(name);
        engine::LogCapture capture;
        const auto saved = repository.SaveLevel(level);
        ASSERT_FALSE(saved.Ok()) << name;
        EXPECT_EQ(saved.Error().code, engine::ErrorCode::InvalidName);
        EXPECT_TRUE(capture.ContainsPart("Invalid level name: ")) << name;
        EXPECT_EQ(level.OrderIndex(), 0) << "nothing changed for a level that was not saved";
    }
    EXPECT_TRUE(fs::is_empty(data_.Path()));
    // Looks one folder up as well, since a climbing name would write beside the data folder and
    // leave it empty.
    EXPECT_FALSE(fs::exists(data_.Path().parent_path() / "escape.level"));
    EXPECT_FALSE(fs::exists(data_.Path().parent_path() / "player.level"));
    EXPECT_EQ(Names(repository.GetLevels()), (std::vector<std::string>{"A"}));
}

TEST_F(LevelRepositoryTest, AFailedWriteReachesTheCaller) {
    BuiltIn("A.level", LevelText("A", "Harbour", 1));
    auto& repository = Repository();
    fs::create_directories(data_.Path() / "Docks.level");  // a folder where the file should go
    core::Level level = GoldenLevel();
    engine::LogCapture capture;
    const auto saved = repository.SaveLevel(level);
    EXPECT_FALSE(saved.Ok());
    EXPECT_FALSE(capture.Lines().empty());
    // A level whose file couldn't be written isn't listed either, so the list doesn't offer
    // something that would be gone after the next load.
    EXPECT_EQ(Names(repository.GetLevels()), (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace tarnwell::progress
