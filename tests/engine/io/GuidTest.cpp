/*
 * Pins the one text form a GUID is parsed from: 32 hex digits in groups of 8-4-4-4-12, in either
 * case. Printing gives lower case.
 */
#include "engine/io/Guid.h"

#include <gtest/gtest.h>

namespace {

TEST(GuidTest, TextFormRoundTripsInLowerCase) {
    const auto parsed = engine::Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    ASSERT_TRUE(parsed);
    // Bytes follow the text from left to right; a layout with its first group little-endian would
    // have 5B here.
    EXPECT_EQ(parsed->Bytes()[0], 0x0F);
    EXPECT_EQ(parsed->Bytes()[15], 0x0E);
    EXPECT_EQ(parsed->ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(engine::Guid::Parse(parsed->ToString()), parsed);
    EXPECT_EQ(engine::Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(GuidTest, RejectsEveryOtherForm) {
    for (const char* text :
         {"", "0f8fad5bd9cb469fa16570867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
          "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950g",
          "0f8fad5b_d9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469fa-165-70867728950e"}) {
        EXPECT_FALSE(engine::Guid::Parse(text)) << text;
    }
}

}  // namespace
