#include "engine/io/Files.h"
#include "engine/io/PreferenceStore.h"
#include "engine/log/Log.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    testing_io::TempFolder temp_;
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
        store.DeleteKey("NeverThere");
        EXPECT_FALSE(engine::PreferenceStore(folder_).HasKey("TestUserId"));
        ASSERT_TRUE(store.Save());
    }
    engine::PreferenceStore reread(folder_);
    EXPECT_EQ(reread.GetString("TestUserId"), "player-7");
    EXPECT_EQ(reread.GetInt("Volume"), -3);
    EXPECT_FALSE(reread.HasKey("Gone"));
    // Missing keys and keys of another type give the fallback.
    EXPECT_EQ(reread.GetString("Missing", "none"), "none");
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
    for (const char* key : {"Over", "Huge", "AllOnes", "Beyond"}) EXPECT_EQ(store.GetInt(key, 7), 7) << key;
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsKeptAsideBeforeTheNextSave) {
    ASSERT_TRUE(engine::Files::CreateFolder(folder_.Path()));
    const auto file = folder_.Path() / "preferences.json";
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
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

TEST_F(PreferenceStoreTest, UnreadableFileStartsEmptyWithAWarning) {
    ASSERT_TRUE(engine::Files::CreateFolder(folder_.Path()));
    const auto file = folder_.Path() / "preferences.json";
    ASSERT_TRUE(engine::Files::WriteAllText(file, "[1, 2"));
    engine::LogCapture capture;
    const bool was = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    engine::PreferenceStore store(folder_);
    engine::Log::SetEnabled(was);
    EXPECT_TRUE(capture.Contains("PreferenceStore: Ignoring unreadable preferences " + file.string()));
    store.SetInt("A", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(engine::PreferenceStore(folder_).GetInt("A"), 1);
}

}  // namespace
