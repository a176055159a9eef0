/*
 * Checks that saves handed to a background writer reach the disk in order and complete, and that
 * failures come back to the caller. Write judges the request at once and queues what it accepts,
 * while Flush waits for the queue to empty and returns the failures met on the way. The results
 * are read back through a separate storage object on the same folder, which must wait until the
 * writer has been flushed or destroyed.
 */
#include "engine/io/BackgroundWriter.h"
#include "engine/io/Files.h"
#include "tests/engine/io/NrbfSampleRecord.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::BackgroundWriter;
using engine::ErrorCode;
using engine::SaveFile;

class BackgroundWriterTest : public ::testing::Test {
protected:
    testing_io::TempFolder temp_;
    // Members are built in the order they are declared: the folder needs the path of `temp_`, and
    // the reader needs the folder.
    engine::DataFolder folder_{temp_.Path() / "data"};
    engine::SaveStorage reader_{folder_};
    const engine::NrbfRecord<sample::Leaf>& record_ = sample::LeafRecord();
};

TEST_F(BackgroundWriterTest, WritesLandInTheOrderTheyWereHandedOver) {
    BackgroundWriter writer(folder_);
    const SaveFile autosave{"", "player.save"};
    constexpr int kWrites = 40;
    for (int i = 1; i <= kWrites; ++i) {
        ASSERT_TRUE(writer.Write(autosave, record_, sample::Leaf{i, "autosave"}));
        ASSERT_TRUE(writer.Write(SaveFile{"rewards", std::to_string(i % 7) + ".reward"}, record_,
                                 sample::Leaf{i, {}}));
    }
    EXPECT_TRUE(writer.Flush().empty());
    EXPECT_EQ(writer.Pending(), 0u);
    EXPECT_EQ(reader_.Read(autosave, record_).Value(), (sample::Leaf{kWrites, "autosave"}))
        << "the last one wins";
    for (int k = 0; k < 7; ++k) {
        // The last i up to 40 that leaves remainder k when divided by 7. For k = 3, (40 - 3) % 7
        // is 2, so it is 38, and 38 % 7 is 3.
        const int last = kWrites - ((kWrites - k) % 7);
        EXPECT_EQ(reader_.Read(SaveFile{"rewards", std::to_string(k) + ".reward"}, record_).Value().Count,
                  last);
    }
}

TEST_F(BackgroundWriterTest, NothingHandedOverIsLostWhenTheWriterGoes) {
    {
        // There is no Flush here: leaving the block runs the destructor, which has to finish the
        // queue by itself.
        BackgroundWriter writer(folder_);
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(
                writer.Write(SaveFile{"chests", std::to_string(i) + ".chest"}, record_, sample::Leaf{i, {}}));
    }
    const auto read = reader_.ReadFolder("chests", record_, engine::UnreadableFile::Fail);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value().size(), 30u);
}

TEST_F(BackgroundWriterTest, WhatStorageWouldRefuseIsRefusedAtOnce) {
    BackgroundWriter writer(folder_);
    EXPECT_EQ(writer.Write(SaveFile{"", "../outside"}, record_, {}).Error().code, ErrorCode::InvalidName);
    // The byte 0xFF never occurs in valid UTF-8, so this text cannot be stored.
    EXPECT_EQ(writer.Write(SaveFile{"", "bad"}, record_, sample::Leaf{1, std::string("\xFF")}).Error().code,
              ErrorCode::Unwritable);
    EXPECT_EQ(writer
                  .WriteBytes(SaveFile{"", "big"},
                              std::vector<std::uint8_t>(engine::SaveStorage::kMaxFileBytes + 1))
                  .Error()
                  .code,
              ErrorCode::Unwritable);
    EXPECT_EQ(writer.Pending(), 0u);
    EXPECT_TRUE(writer.Flush().empty());
    EXPECT_FALSE(engine::Files::FolderExists(folder_.Path())) << "nothing reached the disk";
}

TEST_F(BackgroundWriterTest, FailuresOnDiskReachTheFrameThread) {
    // A file where the data folder should be: no write can create it.
    ASSERT_TRUE(engine::Files::WriteAllText(folder_.Path(), "in the way"));
    BackgroundWriter writer(folder_);
    // Both requests are valid in themselves, so they are accepted. The trouble shows only when the
    // writer gets to the disk, and Flush reports it.
    ASSERT_TRUE(writer.Write(SaveFile{"", "a.save"}, record_, {}));
    ASSERT_TRUE(writer.Write(SaveFile{"", "b.save"}, record_, {}));
    const auto failures = writer.Flush();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].code, ErrorCode::Failed);
    EXPECT_TRUE(writer.TakeFailures().empty()) << "each failure is reported once";
}

}  // namespace
