// The statistics repository over a real temporary data folder, with the bus it announces on.

#include "core/events/EventManager.h"
#include "core/events/payloads/PlayerStatisticsPayload.h"
#include "engine/io/SaveStorage.h"
#include "engine/time/Clock.h"
#include "progress/PlayerStatisticsRecord.h"
#include "progress/PlayerStatisticsRepository.h"
#include "progress/SaveFileError.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarnwell::progress {
namespace {

// Holds the repository, its bus and its folder, and records each announced statistics pointer.
// Members are initialised in the order they are declared: the bus needs the clock, the storage
// needs the folder and the repository needs both bus and storage, so they cannot be reordered
// freely.
class PlayerStatisticsRepositoryTest : public ::testing::Test {
protected:
    testing_io::TempFolder temp;
    engine::Clock clock;
    std::shared_ptr<core::EventManager> bus = std::make_shared<core::EventManager>(clock);
    std::shared_ptr<engine::SaveStorage> storage =
        std::make_shared<engine::SaveStorage>(engine::DataFolder(temp.Path()));
    PlayerStatisticsRepository repository{bus, storage};
    std::vector<std::shared_ptr<core::PlayerStatistics>> announced;

    void SetUp() override {
        bus->StartListening(core::EventType::StatisticsUpdated,
                            core::EventListener::FromClosure([this](const core::EventPayloadPtr& p) {
                                const auto* payload =
                                    dynamic_cast<const core::PlayerStatisticsPayload*>(p.get());
                                ASSERT_NE(payload, nullptr);
                                // The pointer is kept as it came, null included, so tests can tell
                                // an announcement without statistics from no announcement.
                                announced.push_back(payload->Statistics);
                            }));
    }
};

TEST_F(PlayerStatisticsRepositoryTest, WithoutAFileEveryReadIsANewEmptyRecordAndNothingIsAnnounced) {
    const auto first = repository.GetStatistics();
    const auto second = repository.GetStatistics();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->WeaponStats.empty());
    EXPECT_EQ(first->Points, 0);
    // The event is still raised without a file, but it carries null. Neither the reads nor the
    // update creates the file.
    repository.UpdateStatistics(nullptr);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], nullptr);
    EXPECT_FALSE(storage->Exists(PlayerStatisticsFile()));
}

TEST_F(PlayerStatisticsRepositoryTest, ASavedRecordIsReadAnewFromTheFileAndCachedUntilTheNextSave) {
    core::PlayerStatistics saved;
    saved.Points = 1250;
    saved.WeaponStats.push_back(std::make_shared<core::WeaponStatistic>(core::WeaponStatistic{
        .PrefabName = "Pistol.weapon", .Kills = 3, .Shots = 8, .Hits = 5, .DamageDealt = 90}));
    // Saves a copy, so the local record can be changed and saved again later without touching what
    // the repository was given.
    repository.SaveStatistics(std::make_shared<core::PlayerStatistics>(saved));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "statistics" / "player.statistics"));

    const auto read = repository.GetStatistics();
    ASSERT_NE(read.get(), &saved);
    EXPECT_EQ(read->Points, 1250);
    ASSERT_EQ(read->WeaponStats.size(), 1u);
    EXPECT_EQ(read->WeaponStats[0]->PrefabName, "Pistol.weapon");
    EXPECT_EQ(read->WeaponStats[0]->Kills, 3);
    EXPECT_EQ(read->WeaponStats[0]->Shots, 8);
    EXPECT_EQ(read->WeaponStats[0]->Hits, 5);
    EXPECT_EQ(read->WeaponStats[0]->DamageDealt, 90);
    EXPECT_EQ(repository.GetStatistics(), read) << "cached";

    repository.UpdateStatistics(nullptr);
    ASSERT_EQ(announced.size(), 1u);
    // The announcement hands out the cached record itself, so listeners share one object with
    // later reads.
    EXPECT_EQ(announced[0], read);

    saved.Points = 1300;
    repository.SaveStatistics(std::make_shared<core::PlayerStatistics>(saved));
    const auto again = repository.GetStatistics();
    // Saving drops the cached record. The old one is still held here, so a different address
    // proves a new object, and 1300 shows it came from the second save.
    EXPECT_NE(again, read);
    EXPECT_EQ(again->Points, 1300);
}

TEST_F(PlayerStatisticsRepositoryTest, AnUnreadableFileIsKeptAsideAndTheFiguresStartAgain) {
    // An output stream does not create missing folders, so the folder is made first. The temporary
    // stream closes at the end of its statement, which puts the text on disk before the read.
    std::filesystem::create_directories(temp.Path() / "statistics");
    std::ofstream(temp.Path() / "statistics" / "player.statistics") << "not a record";
    EXPECT_EQ(repository.GetStatistics()->Points, 0);
    // The name set aside joins folder and file with a dot. The original is moved and not copied,
    // so the update that follows finds no file and announces null.
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "damaged" / "statistics.player.statistics"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "statistics" / "player.statistics"));
    repository.UpdateStatistics(nullptr);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], nullptr) << "without a file nothing is announced";

    // Where it cannot be kept aside it stays, and the read fails.
    std::ofstream(temp.Path() / "statistics" / "player.statistics") << "not a record";
    // The earlier folder must go before a plain file can take its name. With that file there the
    // move fails, and the read throws instead of starting again from empty figures.
    std::filesystem::remove_all(temp.Path() / "damaged");
    std::ofstream(temp.Path() / "damaged") << "a file in the folder's place";
    EXPECT_THROW((void)repository.GetStatistics(), SaveFileError);
}

}  // namespace
}  // namespace tarnwell::progress
