/*
 * Checks that preferences live in memory until saved, then go to one JSON file in the data folder
 * and come back with their types. A store reads that file when it is constructed, so the tests put
 * a file in place first, open a store on it, and often open another to see what really reached the
 * disk. Damaged content counts as no preferences and is set aside by the next save, up to a fixed
 * number of copies. The remaining tests cover number ranges, the largest file and a link in the
 * way of the temporary file.
 */
#include "engine/io/Files.h"
#include "engine/io/PreferenceStore.h"
#include "engine/log/Log.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Must be declared before folder_, which takes its path from it while the fixture is being
    // constructed.
    testing_io::TempFolder temp_;
    // Only names the folder and does not create it. Tests that place a file there call
    // CreateFolder first, while the first test shows that Save manages without.
    engine::DataFolder folder_{temp_.Path() / "data"};
};

TEST_F(PreferenceStoreTest, ValuesPersistAcrossStoresOnlyAfterSave) {
    {
        engine::PreferenceStore store(folder_);
        EXPECT_FALSE(store.HasKey("TestUserId"));
        store.SetString("TestUserId", "player-7");
        store.SetInt("Volume", -3);
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        // Deleting a key that was never set must not disturb the save that follows.
        store.DeleteKey("NeverThere");
        // A second store sees the disk alone, so the key set above is still missing there until
        // Save has run.
        EXPECT_FALSE(engine::PreferenceStore(folder_).HasKey("TestUserId"));
        ASSERT_TRUE(store.Save());
    }
    engine::PreferenceStore reread(folder_);
    EXPECT_EQ(reread.GetString("TestUserId"), "player-7");
    EXPECT_EQ(reread.GetInt("Volume"), -3);
    EXPECT_FALSE(reread.HasKey("Gone"));
    // Missing keys and keys of another type give the fallback.
    EXPECT_EQ(reread.GetString("Missing", "none"), "none");
    // The key exists but holds text, so the integer getter answers with the fallback and does not
    // try to convert.
    EXPECT_EQ(reread.GetInt("TestUserId", 9), 9);
    EXPECT_EQ(reread.GetString("Volume", "x"), "x");
}

TEST_F(PreferenceStoreTest, NumbersBeyondTheIntegerRangeReadAsMissing) {
    ASSERT_TRUE(engine::Files::CreateFolder(folder_.Path()));
    ASSERT_TRUE(
        engine::Files::WriteAllText(folder_.Path() / "preferences.json",
                                    R"({"Max": 2147483647, "Over": 2147483648, "Huge": 9223372036854775808,
                                                "AllOnes": 18446744073709551615, "Beyond": 1e30, "Min": -2147483648})"));
    const engine::PreferenceStore store(folder_);
    EXPECT_EQ(store.GetInt("Max", 7), 2147483647);
    EXPECT_EQ(store.GetInt("Min", 7), -2147483648);
    // These numbers overflow in different ways. Over is one past the largest int, Huge no longer
    // fits a signed 64-bit number, and AllOnes would turn into -1 if it were merely cut to 32
    // bits. The fallback 7 shows that none was wrapped or clamped.
    for (const char* key : {"Over", "Huge", "AllOnes", "Beyond"}) EXPECT_EQ(store.GetInt(key, 7), 7) << key;
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsKeptAsideBeforeTheNextSave) {
    ASSERT_TRUE(engine::Files::CreateFolder(folder_.Path()));
    const auto file = folder_.Path() / "preferences.json";
    // Well-formed JSON, but nested 100,000 deep. A parser that calls itself for each level could
    // run out of stack on it.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // The three inputs are an unfinished text, a complete text whose root is an array and not an
    // object, and the deep nesting. The folder is kept between passes, so later passes find
    // earlier copies already set aside.
    for (const std::string& damaged : {std::string("[1, 2"), std::string("[1, 2]"), deep}) {
        ASSERT_TRUE(engine::Files::WriteAllText(file, damaged));
        engine::PreferenceStore store(folder_);
        EXPECT_FALSE(store.HasKey("A"));
        store.SetInt("A", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(engine::Files::ReadAllText(store.KeptAsidePath()).Value(), damaged);
        EXPECT_EQ(engine::PreferenceStore(folder_).GetInt("A"), 1);
        ASSERT_TRUE(store.Save());  // once only: the good file is not kept aside
        EXPECT_EQ(engine::Files::ReadAllText(store.KeptAsidePath()).Value(), damaged);
    }
}

TEST_F(PreferenceStoreTest, EachDamagedFileIsKeptBesideTheEarlierOnesUpToTheLimit) {
    ASSERT_TRUE(engine::Files::CreateFolder(folder_.Path()));
    const std::string file = (folder_.Path() / "preferences.json").string();
    engine::LogCapture capture;
    // Runs one time more than the limit, so the last pass finds every place taken. The first copy
    // ends in ".corrupt" and the next in ".corrupt.1", counting up from there.
    for (int run = 0; run <= engine::PreferenceStore::kMaxKeptAside; ++run) {
        ASSERT_TRUE(engine::Files::WriteAllText(file, "damaged " + std::to_string(run)));
        engine::PreferenceStore store(folder_);
        // Succeeds even on the last pass: a damaged file that can no longer be kept does not stop
        // the player's preferences from being saved.
        ASSERT_TRUE(store.Save());
        const bool kept = run < engine::PreferenceStore::kMaxKeptAside;
        EXPECT_EQ(store.KeptAsidePath(),
                  kept
                      ? std::filesystem::path(file + ".corrupt" + (run == 0 ? "" : "." + std::to_string(run)))
                      : std::filesystem::path())
            << run;
    }
    // Each copy must still hold the text of its own run, which shows that later ones did not
    // overwrite earlier ones.
    for (int run = 0; run < engine::PreferenceStore::kMaxKeptAside; ++run) {
        const std::string aside = file + ".corrupt" + (run == 0 ? "" : "." + std::to_string(run));
        EXPECT_EQ(engine::Files::ReadAllText(aside).Value(), "damaged " + std::to_string(run));
    }
    EXPECT_TRUE(capture.ContainsPart("copies of damaged preferences are kept already"));
    EXPECT_EQ(engine::Files::ReadAllText(file).Value(), "{}");
}

// Reading is linear in the keys: this file, the largest allowed, took 20 s when every key was
// looked for among those before it.
TEST_F(PreferenceStoreTest, TheLargestFileOfShortKeysReadsWhole) {
    ASSERT_TRUE(engine::Files::CreateFolder(folder_.Path()));
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Writes n in base 62 with the lowest digit first, so 0 gives "0", 61 gives "Z" and 62 gives
    // "01". Different numbers give different keys, and the keys stay short so that as many as
    // possible fit.
    auto key = [&](int n) {
        std::string k;
        do {
            k += kDigits[static_cast<std::size_t>(n) % kDigits.size()];
            n /= static_cast<int>(kDigits.size());
        } while (n > 0);
        return k;
    };
    std::string text = "{";
    int keys = 0;
    for (;; ++keys) {
        const std::string entry = "\"" + key(keys) + "\":" + std::to_string(keys % 10) + ",";
        // Stops before the text would pass 1 MiB. The break skips the increment, so keys is both
        // the number of entries written and the number of the first one left out.
        if (text.size() + entry.size() + 1 > (1u << 20))
            break;
        text += entry;
    }
    // Turns the comma after the last entry into the closing brace, which keeps the JSON valid
    // without changing the length.
    text.back() = '}';
    ASSERT_GT(keys, 130'000);
    ASSERT_TRUE(engine::Files::WriteAllText(folder_.Path() / "preferences.json", text));
    const engine::PreferenceStore store(folder_);
    for (const int n : {0, 1, keys / 2, keys - 1}) EXPECT_EQ(store.GetInt(key(n), -1), n % 10) << key(n);
    // The first key that was not written, to show that the lookup does not simply find everything.
    EXPECT_FALSE(store.HasKey(key(keys)));
}

TEST_F(PreferenceStoreTest, ALinkAtTheTemporaryPathIsNotWrittenThrough) {
    ASSERT_TRUE(engine::Files::CreateFolder(folder_.Path()));
    const auto victim = temp_.Path() / "victim";
    ASSERT_TRUE(engine::Files::WriteAllText(victim, "keep me"));
    // Stands at the name the save uses for its temporary file, pointing at a file outside the data
    // folder.
    std::filesystem::create_symlink(victim, folder_.Path() / ".preferences.json.partial");
    engine::PreferenceStore store(folder_);
    store.SetString("TestUserId", "7");
    // The save has to fail here. Opening the path and following the link would overwrite the
    // victim.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(engine::Files::ReadAllText(victim).Value(), "keep me");
    EXPECT_FALSE(engine::Files::FileExists(folder_.Path() / "preferences.json"));
}

TEST_F(PreferenceStoreTest, UnreadableFileStartsEmptyWithAWarning) {
    ASSERT_TRUE(engine::Files::CreateFolder(folder_.Path()));
    const auto file = folder_.Path() / "preferences.json";
    ASSERT_TRUE(engine::Files::WriteAllText(file, "[1, 2"));
    engine::LogCapture capture;
    // The logging switch is global, so its state is remembered and put back right after the
    // constructor, where the file is read and the warning is given.
    const bool was = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    engine::PreferenceStore store(folder_);
    engine::Log::SetEnabled(was);
    EXPECT_TRUE(capture.Contains("PreferenceStore: Ignoring unreadable preferences " + file.string() +
                                 ": not valid JSON"));
    store.SetInt("A", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(engine::PreferenceStore(folder_).GetInt("A"), 1);
}

}  // namespace
