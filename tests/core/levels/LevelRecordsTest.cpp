/*
 * Tests how a level is written as JSON text and read back, and how a zone registers its levels.
 * SampleLevel or a literal text supplies the input, LevelToJsonText and LevelFromJsonText convert
 * it, and ExpectSameLevel compares the level before and after. Reading has two grades of trouble:
 * an unreadable property keeps its default and is logged, while text that is not a JSON object
 * yields no level. Tests that look at log lines create their LogCapture before they read, so that
 * it sees them.
 */
#include "core/levels/LevelJson.h"
#include "core/levels/Zone.h"
#include "engine/log/Log.h"
#include "tests/core/levels/TextGrids.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

using testing_levels::Grid;

// Gives the round trip a level whose values differ from each other, so that a property stored
// under the wrong key shows up. The grid cell size and the multiplayer flag are not set here and
// stay as a new level has them.
Level SampleLevel() {
    // The first four arguments are all grids, so swapping two of them would still compile. The
    // filled cells sit in different places to expose that: the third grid is read back below as
    // Enemies, with the droid at row 0, column 1.
    Level level(Grid({{"Grass.terrain", "Sand.terrain"}, {"Grass.terrain", ""}}),
                Grid({{"Crate.gameObject", ""}, {"", ""}}), Grid({{"", "Droid.unitActor"}, {"", ""}}),
                Grid({{"", ""}, {"Waves.objective", ""}}),
                Enviroment("City.enviroment", glm::vec3(1.5f, 0, -2)), Grid({{"Night.skybox"}}),
                "Follow.camera", "Player.playerController");
    level.SetLevelName("Docks");
    level.SetZone("Harbour");
    level.SetOrderIndex(4);
    level.SetExpectedCompletionTime(90.5f);
    level.SetMusic({"Theme", "Battle"});
    level.SetLevelCaption("The docks");
    level.SetLevelDescription("Clear the docks");
    // Every offset its own and none zero: an offset read from another's key shows.
    level.SetTerrainOffset(Offset{0.5f, -1.0f, 2.0f});
    level.SetObjectOffset(Offset{-0.25f, 0.75f, 1.5f});
    level.SetUnitActorScale(Offset{1.25f, 1.5f, 0.75f});
    level.SetUnitActorOffset(Offset{0.1f, 0.2f, 0.3f});
    return level;
}

// Compares two levels property by property with EXPECT, not ASSERT, so one run reports each
// difference. The 21 accessors match the 21 keys of the written file; a property added to Level
// needs a line here too, or its loss in a round trip goes unnoticed.
void ExpectSameLevel(const Level& a, const Level& b) {
    EXPECT_EQ(a.LevelName(), b.LevelName());
    EXPECT_EQ(a.Map(), b.Map());
    EXPECT_EQ(a.GameObjects(), b.GameObjects());
    EXPECT_EQ(a.Enemies(), b.Enemies());
    EXPECT_EQ(a.Objectives(), b.Objectives());
    EXPECT_EQ(a.Enviroment(), b.Enviroment());
    EXPECT_EQ(a.SkyBox(), b.SkyBox());
    EXPECT_EQ(a.Camera(), b.Camera());
    EXPECT_EQ(a.PlayerController(), b.PlayerController());
    EXPECT_EQ(a.TerrainOffset(), b.TerrainOffset());
    EXPECT_EQ(a.ObjectOffset(), b.ObjectOffset());
    EXPECT_EQ(a.UnitActorScale(), b.UnitActorScale());
    EXPECT_EQ(a.GridCellSize(), b.GridCellSize());
    EXPECT_EQ(a.UnitActorOffset(), b.UnitActorOffset());
    EXPECT_EQ(a.Zone(), b.Zone());
    EXPECT_EQ(a.OrderIndex(), b.OrderIndex());
    EXPECT_EQ(a.ExpectedCompletionTime(), b.ExpectedCompletionTime());
    EXPECT_EQ(a.Music(), b.Music());
    EXPECT_EQ(a.IsMultiplayer(), b.IsMultiplayer());
    EXPECT_EQ(a.LevelCaption(), b.LevelCaption());
    EXPECT_EQ(a.LevelDescription(), b.LevelDescription());
}

TEST(LevelJsonTest, WritesThePropertiesInOrderAndReadsThemBack) {
    const Level level = SampleLevel();
    const std::string text = LevelToJsonText(level);

    // ordered_json keeps the keys as they stand in the text. The plain json type sorts them by
    // name, which would make the order check below meaningless.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"OrderIndex",
                                              "LevelDescription",
                                              "LevelCaption",
                                              "Zone",
                                              "ExpectedCompletionTime",
                                              "Music",
                                              "IsMultiplayer",
                                              "LevelName",
                                              "Map",
                                              "GameObjects",
                                              "Enemies",
                                              "Objectives",
                                              "Enviroment",
                                              "SkyBox",
                                              "Camera",
                                              "PlayerController",
                                              "TerrainOffset",
                                              "ObjectOffset",
                                              "UnitActorScale",
                                              "GridCellSize",
                                              "UnitActorOffset"}));
    // The pattern includes the line break and two spaces before the key, so text written on a
    // single line would fail here.
    EXPECT_NE(text.find("\n  \"OrderIndex\": 4"), std::string::npos) << "indented";
    EXPECT_NE(text.find("\"X\": 0.3"), std::string::npos) << "floats keep their short form";
    EXPECT_EQ(json["Enemies"][0][1], "Droid.unitActor");

    const auto back = LevelFromJsonText(text);
    ASSERT_TRUE(back.has_value());
    ExpectSameLevel(level, *back);
}

TEST(LevelJsonTest, ReadingIsTolerant) {
    engine::LogCapture capture;
    // Mixes several kinds of stray input in one file: a short row, a null row, values of the wrong
    // type, a position given as an array, an offset with one member and an unknown key. None of
    // them may cost the caller the whole level.
    const auto level = LevelFromJsonText(R"({
        "LevelName": "Sparse",
        "Map": [["A.terrain", "B.terrain"], ["C.terrain"], null],
        "Enemies": "not a grid",
        "OrderIndex": "three",
        "Enviroment": {"EnvironmentPrefabName": "Town.enviroment", "EnviromentPosition": [1, 2, 3]},
        "UnitActorScale": {"X": 2},
        "Unknown": 42
    })");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->LevelName(), "Sparse");
    // The null row still counts as a row, and the two cells of the first row give the width, so
    // the grid is 3 by 2 and cells (1, 1) and (2, 1) exist as empty text.
    ASSERT_EQ(level->Map().Rows(), 3u);
    ASSERT_EQ(level->Map().Columns(), 2u);
    EXPECT_EQ(level->Map().At(1, 0), "C.terrain");
    EXPECT_EQ(level->Map().At(1, 1), "") << "short rows are filled with empty cells";
    EXPECT_EQ(level->Map().At(2, 1), "");
    EXPECT_TRUE(level->Enemies().Empty());
    // The word "three" is not turned into a number; the index stays at the 0 of a new level.
    EXPECT_EQ(level->OrderIndex(), 0);
    EXPECT_EQ(level->Enviroment()->EnviromentPosition(), glm::vec3(1, 2, 3));
    // The file gives X alone, so 2 replaces the first member while Y and Z stay at 1.
    EXPECT_EQ(level->UnitActorScale(), (Offset{2.0f, 1.0f, 1.0f}))
        << "missing members keep the new level's values";
    // This key is not in the file at all, so the value shown is the one a new level starts with.
    EXPECT_EQ(level->GridCellSize(), (Offset{0.3f, 0.3f, 0.0f}));
    EXPECT_TRUE(capture.Contains("Level: Enemies is not readable, keeping its default"));
    EXPECT_TRUE(capture.Contains("Level: OrderIndex is not readable, keeping its default"));

    // Two separate failures with a log line each: the first text cannot be parsed, the second is
    // valid JSON but has an array at the top where a level needs an object.
    EXPECT_FALSE(LevelFromJsonText("{ not json").has_value());
    EXPECT_FALSE(LevelFromJsonText("[1, 2]").has_value());
    EXPECT_TRUE(capture.Contains("Level: the level file is not JSON"));
    EXPECT_TRUE(capture.Contains("Level: the level file does not hold a level"));
}

TEST(LevelJsonTest, EmptyLevelRoundTripsWithoutEnvironment) {
    // Empty grids, empty strings and a missing environment all take the same route: they are
    // written as null and must come back as empty, not as some other default.
    const Level level({}, {}, {}, {}, std::nullopt, {}, "", "");
    const std::string text = LevelToJsonText(level);
    const auto json = nlohmann::ordered_json::parse(text);
    // at() throws for a missing key, so the loop also proves that each of these keys is written
    // and not left out. Numbers, the flag and the offsets are not part of this list.
    for (const char* key :
         {"LevelDescription", "LevelCaption", "Zone", "Music", "LevelName", "Map", "GameObjects", "Enemies",
          "Objectives", "Enviroment", "SkyBox", "Camera", "PlayerController"}) {
        EXPECT_TRUE(json.at(key).is_null()) << key << " is absent and written as null";
    }
    const auto back = LevelFromJsonText(text);
    ASSERT_TRUE(back.has_value());
    ExpectSameLevel(level, *back);
}

// As another writer of level files lays one out: keys in any case, absent values as null.
constexpr const char* kForeignLevelFile = R"({
  "orderindex": 2,
  "LEVELDESCRIPTION": null,
  "levelCaption": "Dusk",
  "zone": "Harbour",
  "expectedcompletiontime": 90.5,
  "music": null,
  "ismultiplayer": false,
  "levelname": "Docks",
  "map": [
    [
      "Sand.terrain",
      ""
    ]
  ],
  "gameobjects": null,
  "enemies": [
    [
      null,
      "Droid.unitActor"
    ]
  ],
  "objectives": null,
  "enviroment": {
    "environmentprefabname": "Harbour.enviroment",
    "enviromentposition": {
      "X": 1.0,
      "y": 2.0,
      "Z": -0.2
    }
  },
  "skybox": null,
  "camera": "Follow.camera",
  "playercontroller": null,
  "terrainoffset": null,
  "objectoffset": {
    "x": 0.5,
    "y": 0.0,
    "z": 0.0
  },
  "unitactorscale": null,
  "gridcellsize": {
    "X": 0.3,
    "Y": 0.3,
    "Z": 0.0
  },
  "unitactoroffset": null
}
)";

TEST(LevelJsonTest, AFileWrittenByTheFormatsRulesRoundTrips) {
    engine::LogCapture capture;
    const auto level = LevelFromJsonText(kForeignLevelFile);
    ASSERT_TRUE(level.has_value());
    // Null values and keys in another case are ordinary input, so they must pass without a log
    // line, unlike the wrong types in the tolerant reading test.
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(level->OrderIndex(), 2);
    EXPECT_EQ(level->LevelCaption(), "Dusk");
    EXPECT_EQ(level->Zone(), "Harbour");
    EXPECT_FLOAT_EQ(level->ExpectedCompletionTime(), 90.5f);
    EXPECT_EQ(level->LevelName(), "Docks");
    EXPECT_EQ(level->Map().At(0, 0), "Sand.terrain");
    // The cell before the droid is null in the file. It has to keep its place, or the droid would
    // move to column 0.
    EXPECT_EQ(level->Enemies().At(0, 1), "Droid.unitActor");
    EXPECT_TRUE(level->GameObjects().Empty());
    ASSERT_TRUE(level->Enviroment().has_value());
    EXPECT_EQ(level->Enviroment()->EnvironmentPrefabName(), "Harbour.enviroment");
    // The members are spelled "X", "y" and "Z" in the file, so this also shows that case is
    // ignored inside nested objects.
    EXPECT_EQ(level->Enviroment()->EnviromentPosition(), glm::vec3(1.0f, 2.0f, -0.2f));
    EXPECT_EQ(level->Camera(), "Follow.camera");
    EXPECT_EQ(level->ObjectOffset(), (Offset{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(level->UnitActorScale(), (Offset{1.0f, 1.0f, 1.0f})) << "null keeps the new level's value";

    // Writes the level with this program's own key spelling and reads it once more. Defaults that
    // stood in for nulls on the first read are now written out as values and must survive as well.
    const auto again = LevelFromJsonText(LevelToJsonText(*level));
    ASSERT_TRUE(again.has_value());
    ExpectSameLevel(*level, *again);
}

TEST(LevelTest, EnemiesIsTheUnitActorGrid) {
    Level level({}, {}, {}, {}, std::nullopt, {}, "", "");
    // Assigns through the non-const accessor and reads through the ILevel interface. This works
    // only if both reach the same grid; an accessor returning a copy would lose the assignment.
    level.Enemies() = Grid({{"Droid.unitActor"}});
    const ILevel& contract = level;
    EXPECT_EQ(contract.Enemies().At(0, 0), "Droid.unitActor");
}

TEST(ZoneTest, AddLevelFormsTheResourcePathOnceAndLookupIsCaseSensitive) {
    Zone zone("Harbour");
    zone.AddLevel("Docks", "docks.level");
    // A level name is taken once per zone. The second call changes nothing, so the entry keeps
    // docks.level and does not switch to other.level.
    zone.AddLevel("Docks", "other.level");
    ASSERT_EQ(zone.Levels.size(), 1u);
    EXPECT_EQ(zone.Levels[0].ResourceName, "Zones/Harbour/docks.level");
    EXPECT_TRUE(zone.Levels[0].EnvironmentName.empty());
    ASSERT_NE(zone.TryGetLevel("Docks"), nullptr);
    // A name that is not found gives a null pointer, which callers must check. Unlike the keys of
    // a level file, level names must match in case.
    EXPECT_EQ(zone.TryGetLevel("docks"), nullptr);

    Zone unnamed("");
    unnamed.AddLevel("A", "a.level");
    // The path is "Zones/", the zone's name, "/" and the file. An empty zone name leaves its part
    // empty and the two slashes stand side by side.
    EXPECT_EQ(unnamed.Levels[0].ResourceName, "Zones//a.level");
    EXPECT_EQ(unnamed.OrderIndex, 0);
}

}  // namespace
}  // namespace tarnwell::core
