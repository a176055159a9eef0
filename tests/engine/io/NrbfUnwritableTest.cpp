// The writer refuses, with the reason, every value its reader would refuse, and writes nothing.

#include "engine/io/SaveStorage.h"
#include "engine/io/Utf8.h"
#include "tests/engine/io/NrbfSampleRecord.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// A chain of samples, each the only child of the one above.
sample::Sample Chain(int length) {
    sample::Sample s;
    // Counting starts at 1 because s is already one sample: Chain(1) has no children and Chain(3)
    // has two levels below the top. The chain grows upwards, each pass moving what exists under a
    // new parent.
    for (int i = 1; i < length; ++i) {
        sample::Sample parent;
        parent.Children.push_back(std::move(s));
        s = std::move(parent);
    }
    return s;
}

TEST(NrbfUnwritableTest, WhatTheReaderRefusesIsNeverWritten) {
    struct Case {
        const char* name;
        std::function<void(sample::Sample&)> spoil;
        const char* why;
    };
    // Each entry breaks one rule, and the message has to name that rule. Several of these texts
    // are the same ones the reader gives for the matching bad stream.
    const Case cases[] = {
        {"set with a repeated element",
         [](auto& s) {
             s.Unique = std::vector<std::string>{"a", "b", "a"};
         },
         "set holds an element twice"},
        {"map with a repeated key",
         [](auto& s) {
             s.ByName = std::vector<std::pair<std::string, sample::Leaf>>{{"k", {}}, {"k", {}}};
         },
         "set holds an element twice"},
        {"enumeration too large", [](auto& s) { s.Tint = static_cast<sample::Colour>(3); },
         "enumeration value out of range"},
        {"enumeration negative", [](auto& s) { s.Tint = static_cast<sample::Colour>(-1); },
         "enumeration value out of range"},
        {"date before year 1", [](auto& s) { s.When.Ticks = -1; }, "date out of range"},
        {"date after year 9999", [](auto& s) { s.When.Ticks = DateTime::kMaxTicks + 1; },
         "date out of range"},
        {"date of a fourth kind", [](auto& s) { s.When.Kind = static_cast<DateTimeKind>(3); },
         "date out of range"},
        {"text not UTF-8", [](auto& s) { s.Required = "caf\xC3"; }, "text is not valid UTF-8"},
        {"key not UTF-8",
         [](auto& s) {
             s.ByName = std::vector<std::pair<std::string, sample::Leaf>>{{"\xFF", {}}};
         },
         "text is not valid UTF-8"},
        {"nested deeper than a reader goes", [](auto& s) { s.Children.push_back(Chain(40)); },
         "nesting too deep"},
        {"nested record spoilt",
         [](auto& s) {
             s.Mixed.push_back(sample::Leaf{1, std::string("\xC0\x80")});
         },
         "text is not valid UTF-8"},
        {"larger than a reader takes", [](auto& s) { s.Tags = std::vector<std::string>(200'000, "tag"); },
         "too large"},
    };
    for (const auto& c : cases) {
        // A fresh default sample for each case, so the change made by spoil is the only thing that
        // can be refused.
        sample::Sample value;
        c.spoil(value);
        const auto written = sample::SampleRecord().Encode(value);
        ASSERT_FALSE(written) << c.name;
        EXPECT_EQ(written.Error().code, ErrorCode::Unwritable) << c.name;
        EXPECT_NE(written.Error().message.find(c.why), std::string::npos)
            << c.name << ": " << written.Error().message;
        // Encode hands the refusal back as a result, while Write throws for the same value. Both
        // are checked because callers may use either.
        EXPECT_THROW((void)sample::SampleRecord().Write(value), std::invalid_argument) << c.name;
    }
}

TEST(NrbfUnwritableTest, TheDeepestChainWrittenIsTheDeepestRead) {
    // Counts up until Encode refuses, and relies on the depth limit to end the loop. Afterwards
    // Chain(deepest) is the last one accepted and Chain(deepest + 1) the first refused.
    int deepest = 0;
    while (sample::SampleRecord().Encode(Chain(deepest + 1))) ++deepest;
    // Without a floor the test would also pass if the writer accepted almost nothing.
    ASSERT_GT(deepest, 10);
    // Holds the two limits together: if the reader stopped one level earlier than the writer, a
    // save could be written that never loads again.
    EXPECT_TRUE(sample::SampleRecord().Read(sample::SampleRecord().Write(Chain(deepest))));
    EXPECT_EQ(sample::SampleRecord().Encode(Chain(deepest + 1)).Error().message, "nesting too deep");
}

TEST(NrbfUnwritableTest, ARefusedSaveLeavesThePreviousFile) {
    testing_io::TempFolder temp;
    SaveStorage storage{DataFolder(temp.Path())};
    const SaveFile file{"", "s.sample"};
    sample::Sample good;
    good.Number = 7;
    ASSERT_TRUE(storage.Write(file, sample::SampleRecord(), good));
    // A copy of the good sample with a repeated set element, so a partly applied save would show
    // up in the comparison at the end.
    sample::Sample bad = good;
    bad.Unique = std::vector<std::string>{"x", "x"};
    const auto written = storage.Write(file, sample::SampleRecord(), bad);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.Error().code, ErrorCode::Unwritable);
    // Still equal to the first sample, Number 7 included, so the refusal came before the stored
    // file was touched.
    EXPECT_EQ(storage.Read(file, sample::SampleRecord()).Value(), good);
}

TEST(Utf8Test, WellFormedTextOnly) {
    // Includes the edges of the valid range: F4 8F BF BF is U+10FFFF, the last code point, and ED
    // 9F BF is U+D7FF, the last one before the surrogates.
    for (const char* text : {"", "plain", "caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                             "\xF4\x8F\xBF\xBF", "\xED\x9F\xBF"}) {
        EXPECT_TRUE(IsValidUtf8(text)) << text;
    }
    // Covers a continuation byte on its own, sequences that end too early, spellings longer than
    // necessary such as C0 80, the surrogate U+D800 and F4 90 80 80, which would be U+110000 and
    // so one past the end.
    for (const char* text :
         {"\x80", "\xC3", "\xC0\x80", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
          "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "a\xE2\x82"}) {
        EXPECT_FALSE(IsValidUtf8(text)) << text;
    }
}

}  // namespace
