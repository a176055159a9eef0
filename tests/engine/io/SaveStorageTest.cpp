/*
 * Exercises storage that keeps each save as one file, either directly in the data folder or in a
 * subfolder of it. Names are checked before the disk is touched, and content goes first to a
 * temporary file in the data folder, so an interrupted write leaves the old save whole. Reading a
 * folder either fails on a bad file or deletes it and carries on, as the caller chooses. The tests
 * go through the storage for normal use and write directly to the disk where they need a state the
 * storage itself would refuse to make.
 */
#include "engine/io/Files.h"
#include "engine/io/SaveStorage.h"
#include "tests/engine/io/NrbfSampleRecord.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using engine::ErrorCode;
using engine::SaveFile;
using engine::SaveStorage;
using engine::UnreadableFile;

class SaveStorageTest : public ::testing::Test {
protected:
    // Declared first because storage_ takes its path from it during construction.
    testing_io::TempFolder temp_;
    // Not created beforehand, as on a first run.
    SaveStorage storage_{engine::DataFolder(temp_.Path() / "data")};
    const engine::NrbfRecord<sample::Leaf>& record_ = sample::LeafRecord();

    // WriteBytes takes the bytes as they are, without a record to encode them, so content that no
    // record can read gets past the storage.
    void WriteGarbage(const SaveFile& file) {
        ASSERT_TRUE(storage_.WriteBytes(file, std::vector<std::uint8_t>{1, 2, 3}));
    }
};

TEST_F(SaveStorageTest, FileNamesCannotLeaveTheFolder) {
    EXPECT_EQ(SaveStorage::FileName("Level 1 \xC3\xA9", "levelprogress").Value(),
              "Level 1 \xC3\xA9.levelprogress");
    // Two leading dots are harmless when more follows. They climb to the parent only when they are
    // the whole name.
    EXPECT_EQ(SaveStorage::FileName("..hidden", "level").Value(), "..hidden.level");
    // Refuses both kinds of slash, control characters including 7F, and the names that mean the
    // folder itself or its parent.
    for (const char* name :
         {"", ".", "..", "../player", "a/b", "/etc/passwd", "a\\b", "tab\there", "nl\n", "\x7F"}) {
        const auto made = SaveStorage::FileName(name, "achievement");
        ASSERT_FALSE(made) << name;
        EXPECT_EQ(made.Error().code, ErrorCode::InvalidName);
    }
    // A SaveFile can be filled in by hand without going through FileName, so Write, Read and
    // Delete each have to check the name again.
    EXPECT_EQ(storage_.Write(SaveFile{"", "../outside"}, record_, {}).Error().code, ErrorCode::InvalidName);
    EXPECT_EQ(storage_.Read(SaveFile{"", "../outside"}, record_).Error().code, ErrorCode::InvalidName);
    EXPECT_EQ(storage_.Delete(SaveFile{"", ".."}).Error().code, ErrorCode::InvalidName);
    // An identifier prints as hexadecimal digits and hyphens only, so this overload cannot fail
    // and returns the name itself, not a result. Letters come out in lower case, which gives one
    // identifier one file name however it was typed.
    EXPECT_EQ(SaveStorage::FileName(*engine::Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E"), "reward"),
              "0f8fad5b-d9cb-469f-a165-70867728950e.reward");
}

TEST_F(SaveStorageTest, FileNamesAreBoundedSoThatEveryTemporaryNameFits) {
    const std::string folder(SaveStorage::kMaxFolderBytes, 'f');
    // Leaves exactly enough room for the extension, so the finished name is as long as the limit
    // allows.
    const std::string longest(SaveStorage::kMaxFileNameBytes - std::string(".achievement").size(), 'n');
    const auto made = SaveStorage::FileName(longest, "achievement");
    ASSERT_TRUE(made);
    // Both parts are at their limit because the temporary name contains the folder as well as the
    // file. This write shows that the longest pair still fits.
    EXPECT_TRUE(storage_.Write(SaveFile{folder, made.Value()}, record_, sample::Leaf{1, {}}));
    EXPECT_EQ(SaveStorage::FileName(longest + "n", "achievement").Error().code, ErrorCode::InvalidName);
    // The length is checked on writing too, for a name lengthened after FileName had accepted it.
    EXPECT_EQ(storage_.Write(SaveFile{folder, made.Value() + "x"}, record_, {}).Error().code,
              ErrorCode::InvalidName);
}

TEST_F(SaveStorageTest, WriteCreatesItsSubFolderAndReadsBack) {
    const SaveFile file{"rewards", "x.reward"};
    // A missing file has a code of its own, so a caller can tell a first run from a damaged save.
    EXPECT_EQ(storage_.Read(file, record_).Error().code, ErrorCode::NotFound);
    ASSERT_TRUE(storage_.Write(file, record_, sample::Leaf{5, "five"}));
    EXPECT_TRUE(storage_.Exists(file));
    EXPECT_EQ(storage_.PathOf(file), temp_.Path() / "data" / "rewards" / "x.reward");
    EXPECT_EQ(storage_.Read(file, record_).Value(), (sample::Leaf{5, "five"}));
    // Writes over the existing file, and with a missing text, so nothing of the old "five" may
    // remain.
    ASSERT_TRUE(storage_.Write(file, record_, sample::Leaf{6, std::nullopt}));
    EXPECT_EQ(storage_.Read(file, record_).Value(), (sample::Leaf{6, std::nullopt}));
}

TEST_F(SaveStorageTest, DamagedOrForeignFilesAreUnreadable) {
    WriteGarbage(SaveFile{"", "garbage"});
    EXPECT_EQ(storage_.Read(SaveFile{"", "garbage"}, record_).Error().code, ErrorCode::Unreadable);
    // A perfectly valid record, but of another class. It is refused just like garbage when read as
    // the wrong one.
    ASSERT_TRUE(storage_.Write(SaveFile{"", "flag"}, sample::FlagRecord(), sample::Flag{true}));
    EXPECT_EQ(storage_.Read(SaveFile{"", "flag"}, record_).Error().code, ErrorCode::Unreadable);
}

TEST_F(SaveStorageTest, FolderReadsTakeEveryFileWhateverItsExtension) {
    EXPECT_TRUE(storage_.List("chests").Value().empty());  // no folder: no files
    EXPECT_TRUE(storage_.ReadFolder("chests", record_, UnreadableFile::Fail).Value().empty());

    ASSERT_TRUE(storage_.Write(SaveFile{"chests", "a.chest"}, record_, sample::Leaf{1, {}}));
    ASSERT_TRUE(storage_.Write(SaveFile{"chests", "b.stray"}, record_, sample::Leaf{2, {}}));
    auto listed = storage_.List("chests");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed.Value().size(), 2u);
    auto read = storage_.ReadFolder("chests", record_, UnreadableFile::Fail);
    ASSERT_TRUE(read);
    ASSERT_EQ(read.Value().size(), 2u);
    // Same order as the listing.
    for (std::size_t i = 0; i < 2; ++i) {
        // Files are compared through the listing and not by name, since the test assumes no
        // particular order of files in a folder.
        EXPECT_EQ(read.Value()[i], storage_.Read(listed.Value()[i], record_).Value());
    }
}

TEST_F(SaveStorageTest, UnreadableFilesInAFolderFailTheReadOrAreDeleted) {
    ASSERT_TRUE(storage_.Write(SaveFile{"achievements", "good.achievement"}, record_, sample::Leaf{1, {}}));
    WriteGarbage(SaveFile{"achievements", "bad.achievement"});
    EXPECT_EQ(storage_.ReadFolder("achievements", record_, UnreadableFile::Fail).Error().code,
              ErrorCode::Unreadable);
    // A read that fails must not delete anything, so the bad file is still there for the caller to
    // deal with.
    EXPECT_TRUE(storage_.Exists(SaveFile{"achievements", "bad.achievement"}));

    // The same folder again, now allowed to clean up: the good record is returned and the bad file
    // is gone afterwards.
    auto read = storage_.ReadFolder("achievements", record_, UnreadableFile::DeleteAndSkip);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value(), (std::vector<sample::Leaf>{{1, {}}}));
    EXPECT_FALSE(storage_.Exists(SaveFile{"achievements", "bad.achievement"}));
}

TEST_F(SaveStorageTest, FilesWithNamesWeWouldNotWriteCountAsUnreadableInAFolder) {
    ASSERT_TRUE(storage_.Write(SaveFile{"achievements", "good.achievement"}, record_, sample::Leaf{1, {}}));
    const auto folder = temp_.Path() / "data" / "achievements";
    // One name holds a tab and the other is longer than the storage accepts, yet both can exist on
    // the disk. Their content is a valid record, so the name is the only thing wrong.
    for (const std::string& odd : {std::string("tab\there.achievement"), std::string(240, 'x')}) {
        // Goes past the storage, which would refuse to write under these names.
        ASSERT_TRUE(engine::Files::WriteAllBytes(folder / odd, sample::LeafRecord().Write({2, {}})));
    }
    EXPECT_EQ(storage_.ReadFolder("achievements", record_, UnreadableFile::Fail).Error().code,
              ErrorCode::InvalidName);
    auto read = storage_.ReadFolder("achievements", record_, UnreadableFile::DeleteAndSkip);
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_EQ(read.Value(), (std::vector<sample::Leaf>{{1, {}}}));
    EXPECT_EQ(storage_.List("achievements").Value(),
              (std::vector<SaveFile>{{"achievements", "good.achievement"}}));
}

TEST_F(SaveStorageTest, OversizedFilesAreUnreadableAndNeverWritten) {
    // One byte over the limit, the smallest size that has to be refused.
    const std::vector<std::uint8_t> big(SaveStorage::kMaxFileBytes + 1, 0);
    EXPECT_EQ(storage_.WriteBytes(SaveFile{"", "big"}, big).Error().code, ErrorCode::Unwritable);
    ASSERT_TRUE(engine::Files::CreateFolder(temp_.Path() / "data"));
    // Placed on the disk directly, because the storage has just refused to write it and the
    // reading side needs its own check.
    ASSERT_TRUE(engine::Files::WriteAllBytes(temp_.Path() / "data" / "big", big));
    EXPECT_EQ(storage_.Read(SaveFile{"", "big"}, record_).Error().code, ErrorCode::Unreadable);
}

TEST_F(SaveStorageTest, DeletingFilesAndFolders) {
    const SaveFile file{"rewards", "r.reward"};
    EXPECT_TRUE(storage_.Delete(file));  // missing: no error
    ASSERT_TRUE(storage_.Write(file, record_, {}));
    EXPECT_TRUE(storage_.Delete(file));
    EXPECT_FALSE(storage_.Exists(file));
    ASSERT_TRUE(storage_.Write(file, record_, {}));
    EXPECT_TRUE(storage_.DeleteFolder("rewards"));
    EXPECT_FALSE(engine::Files::FolderExists(temp_.Path() / "data" / "rewards"));
    // Deleting a folder that is already gone succeeds, just as it does for a file, so a caller
    // need not look first.
    EXPECT_TRUE(storage_.DeleteFolder("rewards"));
}

TEST_F(SaveStorageTest, AnInterruptedWriteLeavesNothingInTheScannedFolder) {
    const SaveFile file{"rewards", "r.reward"};
    ASSERT_TRUE(storage_.Write(file, record_, sample::Leaf{1, "old"}));
    // Makes the following write stop partway, as a crash would. Passing nullopt afterwards lets
    // writes run to their end again.
    storage_.InterruptWritesAfter(10);
    EXPECT_FALSE(storage_.Write(file, record_, sample::Leaf{2, "new"}));
    storage_.InterruptWritesAfter(std::nullopt);
    EXPECT_EQ(storage_.List("rewards").Value(), (std::vector<SaveFile>{file}));
    EXPECT_EQ(storage_.Read(file, record_).Value(), (sample::Leaf{1, "old"}));
    // The temporary name joins folder and file with dots and lies in the data folder, not in
    // "rewards". That is why the listing above shows no trace of the unfinished write.
    const auto leftover = temp_.Path() / "data" / ".rewards.r.reward.partial";
    EXPECT_TRUE(engine::Files::FileExists(leftover));

    // The next storage of the folder removes it, but passes one that a write still holds.
    const auto held = temp_.Path() / "data" / ".held.partial";
    ASSERT_TRUE(engine::Files::WriteAllBytes(held, std::vector<std::uint8_t>{1}));
    // A flock belongs to the open file and not to the process, so a lock held through this
    // descriptor also conflicts with the storage opening the file again here. The test can
    // therefore play the part of another writer.
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    SaveStorage next{engine::DataFolder(temp_.Path() / "data")};
    // The folder does not exist, so the list is empty. The leftovers are checked after this first
    // operation, by which time they must have been swept.
    EXPECT_EQ(next.List("chests").Value().size(), 0u);
    EXPECT_FALSE(engine::Files::FileExists(leftover));
    EXPECT_TRUE(engine::Files::FileExists(held));
    ::close(fd);
    // Clearing the leftover has not touched the finished save.
    EXPECT_EQ(next.Read(file, record_).Value(), (sample::Leaf{1, "old"}));
}

// A link at the temporary path of the player save, dangling or to a file outside the folder: the
// write is refused, the link is neither followed nor swept away, and nothing outside changes.
TEST_F(SaveStorageTest, ALinkAtTheTemporaryPathIsNeitherFollowedNorReplaced) {
    const SaveFile save{"", "player.inventoryData"};
    const auto temp = temp_.Path() / "data" / ".player.inventoryData.partial";
    const auto outside = temp_.Path() / "passwd";
    ASSERT_TRUE(engine::Files::CreateFolder(temp_.Path() / "data"));
    // A dangling link is tried as well because a plain check for existence follows the link and
    // would report that nothing is there.
    for (const bool dangling : {true, false}) {
        std::filesystem::remove(outside);
        if (!dangling) {
            ASSERT_TRUE(engine::Files::WriteAllText(outside, "root:x:0:0"));
        }
        // Removes the link itself and not the file it points to, which makes room for the new link
        // of the next pass. Removing a path that is missing is no error.
        std::filesystem::remove(temp);
        std::filesystem::create_symlink(outside, temp);
        SaveStorage storage{engine::DataFolder(temp_.Path() / "data")};
        const auto written = storage.Write(save, record_, sample::Leaf{1, "new"});
        ASSERT_FALSE(written) << dangling;
        EXPECT_EQ(written.Error().code, ErrorCode::Failed);
        // Looks at the link and not at its target, so it shows that the link was left in place.
        EXPECT_TRUE(std::filesystem::is_symlink(temp));
        EXPECT_FALSE(storage.Exists(save));
        // With a dangling link, writing through it would have created the target, so the target
        // must still be missing. Otherwise its old content must be unchanged.
        if (dangling)
            EXPECT_FALSE(std::filesystem::exists(outside));
        else
            EXPECT_EQ(engine::Files::ReadAllText(outside).Value(), "root:x:0:0");
    }
}

// Whatever stands at a save's name is moved aside whole: a file, or a folder that would refuse
// every write for ever. The answer is where it went; nothing there is no error.
TEST_F(SaveStorageTest, MoveAsideTakesWhateverStandsAtTheNameAndSaysWhereItWent) {
    WriteGarbage({"chests", "a.chest"});
    const auto moved = storage_.MoveAside({"chests", "a.chest"});
    ASSERT_TRUE(moved);
    // The folder and the file name are joined with a dot, so moved files lie side by side without
    // subfolders.
    EXPECT_EQ(moved.Value(), temp_.Path() / "data" / SaveStorage::kDamagedFolder / "chests.a.chest");
    EXPECT_FALSE(storage_.Exists({"chests", "a.chest"}));

    // A folder standing under the save's own name, with something inside, so it could not be
    // replaced by a file or removed as empty.
    std::filesystem::create_directories(temp_.Path() / "data" / "player.inventoryData" / "inside");
    const auto folder = storage_.MoveAside({"", "player.inventoryData"});
    ASSERT_TRUE(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Value() / "inside"));
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "data" / "player.inventoryData"));
    // The name is free again, which is the purpose of moving the folder away.
    EXPECT_TRUE(storage_.WriteBytes({"", "player.inventoryData"}, std::vector<std::uint8_t>{1}));

    const auto nothing = storage_.MoveAside({"", "missing.levelprogress"});
    ASSERT_TRUE(nothing);
    // Success with an empty path means there was nothing to move, so a caller must test the path
    // before reporting where something went.
    EXPECT_TRUE(nothing.Value().empty());
}

}  // namespace
