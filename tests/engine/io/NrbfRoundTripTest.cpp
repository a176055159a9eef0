/*
 * Checks the save format from two sides. Parameterised cases write a Sample, read it back, compare
 * the values and write again, which must give the same bytes. The format tests look closer: a
 * small record spelled out in bytes, the cost of repeated classes, and a member that is left out
 * of the file. The value comparison rests on operator== of Sample, so it proves no more than that
 * operator compares.
 */
#include "tests/engine/io/NrbfSampleRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using sample::Colour;
using sample::Flag;
using sample::Leaf;
using sample::Sample;

// The literal must stay a valid GUID, as the parse result is dereferenced without a check.
engine::Guid SomeGuid() {
    return *engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
}

Sample Full() {
    Sample s;
    s.Name = "Player One";
    s.Required = "required";
    s.Number = std::numeric_limits<std::int32_t>::min();
    // Negative zero equals zero in a plain float comparison; Sample compares the bits, so a lost
    // sign shows.
    s.Ratio = -0.0f;
    s.Enabled = true;
    s.When = {engine::DateTime::kMaxTicks, engine::DateTimeKind::Local};
    s.Id = SomeGuid();
    s.Tint = Colour::Blue;
    s.Tags = std::vector<std::string>{"b", "a", "b"};
    s.Unique = std::vector<std::string>{"z", "y"};
    // Insertion order, not sorted order, is what comes back.
    s.ByName = std::vector<std::pair<std::string, Leaf>>{{"zeta", {1, "one"}}, {"alpha", {2, std::nullopt}}};
    s.Child = Leaf{-1, ""};
    s.Mixed = {Leaf{3, "three"}, Flag{true}, Leaf{4, std::nullopt}, Flag{false}};
    Sample grandChild;
    grandChild.Required = "grandchild";
    grandChild.When = {637'000'000'000'000'000, engine::DateTimeKind::Utc};
    Sample child;
    child.Required = "child";
    child.Children = {grandChild, grandChild};
    s.Children = {child};
    return s;
}

struct RoundTripCase {
    const char* name;
    Sample value;
};

std::vector<RoundTripCase> Cases() {
    Sample absent;  // every optional member absent, every collection empty or absent

    // Present but empty is not the same as absent: the comparison fails if an empty list or text
    // comes back as nullopt.
    Sample empty;
    empty.Name = "";
    empty.Tags = std::vector<std::string>{};
    empty.Unique = std::vector<std::string>{};
    empty.ByName = std::vector<std::pair<std::string, Leaf>>{};

    Sample text;
    // The literal is split because a hex escape takes every hex digit that follows: \x9F directly
    // before the e would be read as \x9Fe.
    text.Name =
        "Gr\xC3\xBC\xC3\x9F"
        "e, \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x9A\x80";
    text.Required = std::string(300, 'x') + "\xC3\xA9";  // a two-byte length prefix
    // 20000 is above 16383, the most that two 7-bit groups can hold, so this length takes a
    // three-byte prefix.
    text.Tags = std::vector<std::string>{"", "\xC3\xA9t\xC3\xA9", std::string(20000, 'y')};
    text.ByName = std::vector<std::pair<std::string, Leaf>>{{"cl\xC3\xA9", {0, "\xE2\x82\xAC"}}, {"", {}}};

    Sample extremes;
    extremes.Number = std::numeric_limits<std::int32_t>::max();
    extremes.Ratio = std::numeric_limits<float>::quiet_NaN();
    extremes.When = {0, engine::DateTimeKind::Unspecified};

    Sample many;
    for (int i = 0; i < 300; ++i) many.Mixed.emplace_back(Leaf{i, std::to_string(i)});

    return {{"Absent", absent},     {"EmptyCollections", empty},
            {"NonAsciiText", text}, {"Extremes", extremes},
            {"Full", Full()},       {"ManyRecordsOfOneClass", many}};
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundTripCase; without it, failures would print the raw bytes of the case.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class NrbfRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(NrbfRoundTripTest, ReadsBackWhatWasWritten) {
    const auto& record = sample::SampleRecord();
    const auto bytes = record.Write(GetParam().value);
    auto read = record.Read(bytes);
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_EQ(read.Value(), GetParam().value);
    // Writing what was read gives the same bytes: nothing is lost or reordered.
    EXPECT_EQ(record.Write(read.Value()), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, NrbfRoundTripTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes of a small record, spelled out record by record.
TEST(NrbfFormatTest, WritesTheRecordLayoutByteForByte) {
    std::vector<std::uint8_t> expected;
    auto int32 = [&](std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            expected.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    };
    auto text = [&](const std::string& s) {
        // One length byte is enough only below 128; the longest text here, the library name, has
        // 80 bytes. size() counts bytes, not characters, so \xC3\xA9 has length 2.
        expected.push_back(static_cast<std::uint8_t>(s.size()));
        expected.insert(expected.end(), s.begin(), s.end());
    };
    expected.push_back(0);  // header: root 1, header id -1, version 1.0
    int32(1), int32(-1), int32(1), int32(0);
    expected.push_back(12);  // library 2
    int32(2), text("Tarnwell.Framework.Common, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    expected.push_back(5);  // class with members and types, object 1
    int32(1), text("Tarnwell.Framework.Common.Leaf"), int32(2), text("Count"), text("Label");
    // The type bytes of both members come first, then the extra information. A String has none, so
    // only the Int32 code for Count follows.
    expected.push_back(0), expected.push_back(1);       // Primitive, String
    expected.push_back(8);                              // Int32
    int32(2);                                           // library
    int32(7);                                           // Count
    expected.push_back(6), int32(3), text("\xC3\xA9");  // Label as string object 3
    expected.push_back(11);                             // message end

    EXPECT_EQ(sample::LeafRecord().Write(Leaf{7, "\xC3\xA9"}), expected);
}

std::size_t Occurrences(const std::vector<std::uint8_t>& bytes, const std::string& text) {
    const std::string stream(bytes.begin(), bytes.end());
    std::size_t count = 0;
    for (auto at = stream.find(text); at != std::string::npos; at = stream.find(text, at + 1)) ++count;
    return count;
}

TEST(NrbfFormatTest, RepeatedClassesBorrowTheFirstMemberList) {
    Sample one, five;
    one.Mixed.emplace_back(Leaf{0, std::nullopt});
    // Labels stay absent so that a leaf has a fixed cost: 5 bytes for the reference, 9 for the
    // class record, 4 for Count and 1 for the null label. That makes 19, so four more leaves add
    // 76.
    for (int i = 0; i < 5; ++i) five.Mixed.emplace_back(Leaf{i, std::nullopt});
    const auto oneBytes = sample::SampleRecord().Write(one);
    const auto fiveBytes = sample::SampleRecord().Write(five);
    for (const char* text :
         {"Tarnwell.Framework.Common.Leaf", "Count", "Tarnwell.Framework.Common, Version"}) {
        // Comparing with the one-leaf file leaves open how often the surrounding record itself
        // uses these names.
        EXPECT_EQ(Occurrences(fiveBytes, text), Occurrences(oneBytes, text)) << text;
    }
    EXPECT_EQ(Occurrences(fiveBytes, "Tarnwell.Framework.Common, Version"), 1u);
    // Each further leaf costs its reference, a ClassWithId record and its values, nothing more.
    EXPECT_EQ(fiveBytes.size() - oneBytes.size(), 4 * (5 + 9 + 4 + 1));
}

TEST(NrbfFormatTest, NeverStoredMembersComeBackEmpty) {
    Sample s;
    // Equality leaves Test out, so the round-trip cases cannot show that it is dropped; here it is
    // set, then looked at directly after the read.
    s.Test = [](int) { return true; };
    auto read = sample::SampleRecord().Read(sample::SampleRecord().Write(s));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read.Value().Test);
}

}  // namespace
