/*
 * Checks the JSON layer on text and on files: keys stay in insertion order, indentation is four
 * spaces unless given, non-ASCII bytes go out unescaped, and failures come back as error codes.
 */
#include "engine/io/Json.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonTest, KeepsKeysInWrittenOrderWithIndentedOutput) {
    engine::JsonValue value;
    value["Zeta"] = 1;
    value["Alpha"] = "\xC3\xA9t\xC3\xA9";
    value["Mid"] = engine::JsonValue::array({1, 2});
    EXPECT_EQ(engine::Json::Write(value),
              "{\n    \"Zeta\": 1,\n    \"Alpha\": \"\xC3\xA9t\xC3\xA9\",\n    \"Mid\": [\n        1,\n      "
              "  2\n    ]\n}");
    EXPECT_EQ(engine::Json::Write(engine::JsonValue{{"A", 1}}, 2), "{\n  \"A\": 1\n}");

    auto parsed = engine::Json::Parse(engine::Json::Write(value));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.Value(), value);
    // Zeta went in first though Alpha sorts before it, so a container that sorts its keys would
    // fail here.
    EXPECT_EQ(parsed.Value().begin().key(), "Zeta");
}

TEST(JsonTest, FilesRoundTripAndBadTextIsUnreadable) {
    testing_io::TempFolder temp;
    const auto path = temp.Path() / "x.level";
    const engine::JsonValue value{{"LevelName", "One"}, {"OrderIndex", 3}};
    ASSERT_TRUE(engine::Json::WriteFile(path, value));
    EXPECT_EQ(engine::Json::ReadFile(path).Value(), value);

    // Text that ends before its value and a path with no file get different codes.
    EXPECT_EQ(engine::Json::Parse("{\"a\": ").Error().code, engine::ErrorCode::Unreadable);
    EXPECT_EQ(engine::Json::ReadFile(temp.Path() / "none").Error().code, engine::ErrorCode::NotFound);
}

}  // namespace
