#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <algorithm>
#include <cstdlib>

namespace {

using engine::ErrorCode;
using engine::Files;

class FilesTest : public ::testing::Test {
protected:
    testing_io::TempFolder temp_;
    std::filesystem::path File(const char* name) const { return temp_.Path() / name; }
};

TEST_F(FilesTest, WriteReplacesTheWholeFileAndReadReturnsIt) {
    ASSERT_TRUE(Files::WriteAllText(File("a.txt"), "a longer first content"));
    ASSERT_TRUE(Files::WriteAllText(File("a.txt"), "short \xC3\xA9"));
    auto text = Files::ReadAllText(File("a.txt"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text.Value(), "short \xC3\xA9");
    // Nothing of the temporary file stays behind.
    auto files = Files::ListFiles(temp_.Path());
    ASSERT_TRUE(files);
    EXPECT_EQ(files.Value().size(), 1u);
}

TEST_F(FilesTest, ReadFailuresSayWhy) {
    EXPECT_EQ(Files::ReadAllBytes(File("missing")).Error().code, ErrorCode::NotFound);
    ASSERT_TRUE(Files::WriteAllText(File("big"), "0123456789"));
    EXPECT_EQ(Files::ReadAllBytes(File("big"), 9).Error().code, ErrorCode::Unreadable);
    EXPECT_TRUE(Files::ReadAllBytes(File("big"), 10));
    EXPECT_EQ(Files::ReadAllBytes(temp_.Path()).Error().code, ErrorCode::Unreadable);
    EXPECT_EQ(Files::WriteAllText(File("no-folder/x"), "x").Error().code, ErrorCode::Failed);
}

TEST_F(FilesTest, InterruptedWriteAtEveryByteLeavesTheOldFile) {
    const std::string before = "old content";
    const std::string after = "the new content, longer than the old";
    ASSERT_TRUE(Files::WriteAllText(File("f"), before));
    for (std::size_t stop = 0; stop < after.size(); ++stop) {
        engine::WriteOptions options;
        options.stopAfterBytes = stop;
        EXPECT_FALSE(Files::WriteAllText(File("f"), after, options));
        EXPECT_EQ(Files::ReadAllText(File("f")).Value(), before) << "stopped after " << stop;
    }
    // The remains of the interrupted writes do not hinder the next one.
    ASSERT_TRUE(Files::WriteAllText(File("f"), after));
    EXPECT_EQ(Files::ReadAllText(File("f")).Value(), after);
}

TEST_F(FilesTest, FoldersAreCreatedListedAndDeleted) {
    const auto folder = temp_.Path() / "one" / "two";
    ASSERT_TRUE(Files::CreateFolder(folder));
    ASSERT_TRUE(Files::CreateFolder(folder));  // existing: no error
    EXPECT_TRUE(Files::FolderExists(folder));
    for (const char* name : {"b.reward", "a.stray", "c"})
        ASSERT_TRUE(Files::WriteAllText(folder / name, name));
    ASSERT_TRUE(Files::CreateFolder(folder / "sub"));

    // The listing is the file system's own order, files only.
    std::vector<std::string> expected;
    DIR* dir = ::opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name != "sub")
            expected.push_back(name);
    }
    ::closedir(dir);
    auto listed = Files::ListFiles(folder);
    ASSERT_TRUE(listed);
    std::vector<std::string> names;
    for (const auto& path : listed.Value()) names.push_back(path.filename().string());
    EXPECT_EQ(names, expected);

    EXPECT_TRUE(Files::DeleteFile(folder / "c"));
    EXPECT_TRUE(Files::DeleteFile(folder / "c"));  // missing: no error
    EXPECT_FALSE(Files::FileExists(folder / "c"));
    EXPECT_TRUE(Files::DeleteFolder(temp_.Path() / "one"));
    EXPECT_FALSE(Files::FolderExists(temp_.Path() / "one"));
    EXPECT_TRUE(Files::DeleteFolder(temp_.Path() / "one"));  // missing: no error
    EXPECT_EQ(Files::ListFiles(folder).Error().code, ErrorCode::NotFound);
}

TEST(DataFolderTest, FollowsTheDesktopConvention) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(engine::DataFolder::ForCurrentUser().Path(), "/data/home/tarnwell");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::DataFolder::ForCurrentUser().Path(), "/home/player/.local/share/tarnwell");
    if (savedXdg) {
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
