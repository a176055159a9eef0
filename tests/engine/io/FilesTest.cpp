/*
 * Checks that file operations say why they fail and that a failed write leaves the old content
 * alone. A write goes through a temporary file beside the target, named with a leading dot and
 * `.partial`, and many tests disturb that path or the target: they stop a write part way, put
 * links, FIFOs or folders in the way, hold a lock, or lower the file-size limit. Each fixture test
 * works in its own temporary folder. The last test covers how the data folder is chosen from the
 * environment.
 */
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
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
    // Shorter than the first content, so an overwrite in place would leave a tail of the old text.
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
    // The limit is inclusive: ten bytes are refused at 9 and read at 10.
    EXPECT_EQ(Files::ReadAllBytes(File("big"), 9).Error().code, ErrorCode::Unreadable);
    EXPECT_TRUE(Files::ReadAllBytes(File("big"), 10));
    // A folder exists but has no bytes to read, so the answer is Unreadable and not NotFound.
    EXPECT_EQ(Files::ReadAllBytes(temp_.Path()).Error().code, ErrorCode::Unreadable);
    // A write does not create missing parent folders.
    EXPECT_EQ(Files::WriteAllText(File("no-folder/x"), "x").Error().code, ErrorCode::Failed);
}

TEST_F(FilesTest, InterruptedWriteAtEveryByteLeavesTheOldFile) {
    const std::string before = "old content";
    const std::string after = "the new content, longer than the old";
    ASSERT_TRUE(Files::WriteAllText(File("f"), before));
    // Stops after 0 bytes up to one short of the full length. At the full length nothing would be
    // missing.
    for (std::size_t stop = 0; stop < after.size(); ++stop) {
        engine::WriteOptions options;
        options.stopAfterBytes = stop;
        EXPECT_FALSE(Files::WriteAllText(File("f"), after, options));
        // The old text has to survive whole at every stop, which holds only if the target is
        // replaced after the new bytes are complete.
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
    for (const char* name : {"b.reward", "a.stray", "c"}) {
        ASSERT_TRUE(Files::WriteAllText(folder / name, name));
    }
    ASSERT_TRUE(Files::CreateFolder(folder / "sub"));

    // The listing is the file system's own order, files only.
    std::vector<std::string> expected;
    // Reads the folder directly to learn its raw order, which may differ between file systems.
    // Sorting either list would hide a listing that reorders the files.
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
    // The folder is not empty: `two` still holds files and a subfolder, so the deletion has to be
    // recursive.
    EXPECT_TRUE(Files::DeleteFolder(temp_.Path() / "one"));
    EXPECT_FALSE(Files::FolderExists(temp_.Path() / "one"));
    EXPECT_TRUE(Files::DeleteFolder(temp_.Path() / "one"));  // missing: no error
    // Unlike deleting, listing a missing folder is an error.
    EXPECT_EQ(Files::ListFiles(folder).Error().code, ErrorCode::NotFound);
}

// What may lie in the way of a write, at the target or at its temporary path. A write neither
// goes through nor replaces any of them, and never waits on a FIFO.
enum class InTheWay { LinkToAFile, DanglingLink, Fifo, Folder };

struct Obstacle {
    InTheWay kind;
    // True puts the obstacle at the temporary path, false at the target itself.
    bool atTemporaryPath;
};

class FilesObstacleTest : public FilesTest, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(FilesObstacleTest, AWriteRefusesWhatIsNotARegularFileOfItsOwn) {
    const Obstacle obstacle = GetParam();
    const auto target = File("preferences.json");
    // This has to match the name the write really uses. Otherwise the obstacle would lie beside
    // its path and the write would succeed.
    const auto temp = File(".preferences.json.partial");
    // `victim` is where the working link leads and must keep its text. `nowhere` is where the
    // dangling link leads and must not come into being.
    const auto victim = File("victim");
    const auto nowhere = File("outside");
    ASSERT_TRUE(Files::WriteAllText(victim, "keep me"));
    const auto& at = obstacle.atTemporaryPath ? temp : target;
    switch (obstacle.kind) {
        case InTheWay::LinkToAFile:
            std::filesystem::create_symlink(victim, at);
            break;
        case InTheWay::DanglingLink:
            std::filesystem::create_symlink(nowhere, at);
            break;
        case InTheWay::Fifo:
            // Opening a FIFO for writing normally blocks until a reader appears. None ever does
            // here, so a write that waited would hang the test.
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
            break;
        case InTheWay::Folder:
            std::filesystem::create_directory(at);
            break;
    }
    const auto written = Files::WriteAllText(target, "new content");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.Error().code, ErrorCode::Failed);
    // The message has to name the path that was blocked, be it the target or the temporary file.
    EXPECT_NE(written.Error().message.find(at.string()), std::string::npos) << written.Error().message;
    EXPECT_EQ(Files::ReadAllText(victim).Value(), "keep me");
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    // What was in the way is still there, as it was.
    EXPECT_EQ(std::filesystem::is_symlink(at),
              obstacle.kind == InTheWay::LinkToAFile || obstacle.kind == InTheWay::DanglingLink);
}

// Four kinds of obstacle at two places make eight cases.
INSTANTIATE_TEST_SUITE_P(Files, FilesObstacleTest,
                         ::testing::Values(Obstacle{InTheWay::LinkToAFile, false},
                                           Obstacle{InTheWay::DanglingLink, false},
                                           Obstacle{InTheWay::Fifo, false}, Obstacle{InTheWay::Folder, false},
                                           Obstacle{InTheWay::LinkToAFile, true},
                                           Obstacle{InTheWay::DanglingLink, true},
                                           Obstacle{InTheWay::Fifo, true}, Obstacle{InTheWay::Folder, true}));

TEST_F(FilesTest, ALeftoverHeldByAnotherWriteIsNotTakenOver) {
    const auto temp = File(".f.partial");
    ASSERT_TRUE(Files::WriteAllText(temp, "another write's"));
    // A flock lock belongs to the opened file, not to the process, so this separate descriptor can
    // play the part of another writer within the same program.
    const int fd = ::open(temp.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_FALSE(Files::WriteAllText(File("f"), "mine"));
    EXPECT_EQ(Files::ReadAllText(temp).Value(), "another write's");
    ::close(fd);
    // Closing the descriptor released the lock, so the leftover no longer stops the write.
    EXPECT_TRUE(Files::WriteAllText(File("f"), "mine"));
}

TEST_F(FilesTest, RenameIfFreeNeverReplaces) {
    ASSERT_TRUE(Files::WriteAllText(File("a"), "a"));
    ASSERT_TRUE(Files::WriteAllText(File("b"), "b"));
    // A name already taken is not an error: the call succeeds with the value false. A missing
    // source, as in the last check, is an error.
    EXPECT_FALSE(Files::RenameIfFree(File("a"), File("b")).Value());
    EXPECT_EQ(Files::ReadAllText(File("b")).Value(), "b");
    EXPECT_TRUE(Files::RenameIfFree(File("a"), File("c")).Value());
    EXPECT_EQ(Files::ReadAllText(File("c")).Value(), "a");
    EXPECT_EQ(Files::RenameIfFree(File("a"), File("d")).Error().code, ErrorCode::NotFound);
}

// In a child process, as the limit and the signal are the process's: with SIGXFSZ ignored, as
// the program ignores it, a write past the file-size limit fails like any other and leaves the
// old file and no temporary one.
TEST_F(FilesTest, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    ASSERT_TRUE(Files::WriteAllText(File("save"), "old"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child has to leave through _exit. Returning would run the test's cleanup a second time
    // and delete the temporary folder under the parent.
    if (child == 0) {
        // By default this signal kills the process. When it is ignored, the write call fails with
        // EFBIG instead, whose text is "File too large".
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 100 bytes, so the 1000-byte write fails part way.
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto written = Files::WriteAllText(File("save"), std::string(1000, 'x'));
        const bool failedWell = !written && written.Error().code == ErrorCode::Failed &&
                                written.Error().message.find("File too large") != std::string::npos;
        const bool oldKept = Files::ReadAllText(File("save")).Value() == "old";
        const bool noLeftover = !std::filesystem::exists(File(".save.partial"));
        ::_exit(failedWell ? (oldKept ? (noLeftover ? 0 : 3) : 2) : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status means something only if the child ended by itself. Otherwise the signal
    // number is shown.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not a clean failure, 2: old file lost, 3: temporary file left";
}

TEST(DataFolderTest, FollowsTheDesktopConvention) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied now, because the setenv calls below may invalidate the pointer from getenv. After
    // that the pointer serves only to tell whether the variable was set.
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(engine::DataFolder::ForCurrentUser().Path(), "/data/home/tarnwell");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_DATA_HOME is ignored, and the path falls back to .local/share under HOME.
    EXPECT_EQ(engine::DataFolder::ForCurrentUser().Path(), "/home/player/.local/share/tarnwell");
    // Puts XDG_DATA_HOME back for later tests, and removes it if it was not set before.
    if (savedXdg) {
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
