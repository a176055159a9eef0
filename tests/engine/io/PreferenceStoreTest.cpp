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
