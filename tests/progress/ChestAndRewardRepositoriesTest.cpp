// The chest and reward repositories over a real temporary data folder: listing with
// placeholders, counting, the start time that keeps the stored chest, the per-kind limits of
// rewards and a damaged reward file that no longer hides the others.

#include "core/contracts/progress/IChestRepository.h"
#include "engine/io/SaveStorage.h"
#include "engine/log/Log.h"
#include "progress/ChestRepository.h"
#include "progress/RewardsRepository.h"
#include "progress/SavedRecords.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace tarnwell::progress {
namespace {

namespace fs = std::filesystem;

// Runs both repositories against real files: they share one SaveStorage over a temporary folder,
// so what a test saves through one call is what later listings, counts and single reads must find.
// Entries go in through the repositories themselves, while Stray drops unreadable files behind
// their back. GoogleTest builds a new fixture for each test, so the folder and its contents never
// carry over from one test to the next.
class Repositories : public ::testing::Test {
protected:
    // Declared first because members are built in order: storage needs the path, and the
    // repositories below need the storage. Destruction runs in reverse, so the folder outlives its
    // users.
    testing_io::TempFolder data;
    std::shared_ptr<engine::SaveStorage> storage =
        std::make_shared<engine::SaveStorage>(engine::DataFolder(data.Path()));
    ChestRepository chests{storage};
    RewardsRepository rewards{storage};

    // The returned chest equals the one stored, so its guid and start time can serve as expected
    // values. A failed save is reported with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    core::Chest Saved(const std::string& name, std::int32_t duration = 1, std::int32_t multiplier = 0) {
        core::Chest chest(engine::Guid::NewRandom(), name, core::DateTime::Today(), duration);
        chest.SetMultiplier(multiplier);
        EXPECT_TRUE(chests.SaveChest(chest));
        return chest;
    }
    // Only builds the reward, with a new guid each time; nothing is stored until the test passes
    // it to SaveReward.
    core::Reward Reward(core::RewardType type, const std::string& name = "500.money") {
        return core::Reward(engine::Guid::NewRandom(), name, core::DateTime::UtcNow(), type);
    }
    // Writes past the repository, so the folder may not exist yet and is created first. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // next call looks for it.
    void Stray(const fs::path& folder, const std::string& name) {
        fs::create_directories(data.Path() / folder);
        std::ofstream(data.Path() / folder / name) << "not a save";
    }
};

TEST_F(Repositories, AListIsAlwaysPaddedWithPlaceholdersToItsLength) {
    struct Case {
        int stored;
        std::size_t limit;
        std::size_t owned;
    };
    // The owned count is the smaller of stored and limit: 7 stored with limit 5 gives five real
    // chests and no placeholder, 2 stored gives two real and three placeholders, and limit 0 gives
    // an empty list.
    for (const Case c : {Case{0, 5, 0}, Case{2, 5, 2}, Case{7, 5, 5}, Case{3, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " stored, limit " + std::to_string(c.limit));
        // The cases share one folder. Without clearing, the two chests of the second case would
        // still be there in the third and the count would be 9 instead of 7.
        ASSERT_TRUE(chests.ClearAll());
        for (int i = 0; i < c.stored; ++i) Saved("RandomMoneyLow.chest");
        auto list = chests.GetChestList(c.limit);
        ASSERT_TRUE(list);
        // Must stop the test on a mismatch, since the loop below indexes the list up to the limit.
        ASSERT_EQ(list.Value().size(), c.limit);
        // The count follows the stored chests alone: neither the limit nor the placeholders change
        // it.
        EXPECT_EQ(chests.NumberOfChests(), static_cast<std::size_t>(c.stored));
        for (std::size_t i = 0; i < c.limit; ++i) {
            const auto& chest = list.Value()[i];
            EXPECT_EQ(chest.ChestPrefabName(), i < c.owned ? "RandomMoneyLow.chest" : "Empty.chest") << i;
            if (i >= c.owned) {
                EXPECT_EQ(chest.StartTime(), core::DateTime::Today());
                EXPECT_EQ(chest.DurationInSeconds(), 0);
            }
        }
    }
}

TEST_F(Repositories, TheFirstFiveListedFilesAreTheFirstFiveChests) {
    for (int i = 0; i < 7; ++i) Saved("Chest" + std::to_string(i) + ".chest");
    // The expected order is taken from the storage's own listing, not from the order of saving, so
    // the test holds whatever order the storage lists files in.
    auto files = storage->List(ChestRepository::kFolder);
    auto list = chests.GetChestList(5);
    ASSERT_TRUE(list);
    for (int i = 0; i < 5; ++i) {
        auto read = storage->Read(files.Value()[i], ChestRecord());
        EXPECT_EQ(list.Value()[i].Guid(), read.Value().guid) << i;
    }
}

TEST_F(Repositories, AStrayFileCountsUntilTheListMovesItAsideAndTheNextChestTakesItsPlace) {
    Stray("chests", "notes.txt");
    // Counting does not open the files, so the unreadable one is included until a listing tries to
    // read it.
    EXPECT_EQ(chests.NumberOfChests(), 1u);
    const core::Chest kept = Saved("RandomMoneyLow.chest");
    engine::LogCapture log;
    auto list = chests.GetChestList(5);
    ASSERT_TRUE(list);
    // The real chest comes first wherever the stray file stood in the listing, because an
    // unreadable file leaves no gap in the result.
    EXPECT_EQ(list.Value()[0].Guid(), kept.Guid());
    EXPECT_EQ(list.Value()[1].Guid(), core::PlaceholderChest().Guid());
    // Two files were present before the listing; one was moved away, so the 1 now stands for the
    // real chest.
    EXPECT_EQ(chests.NumberOfChests(), 1u);
    EXPECT_TRUE(fs::exists(data.Path() / engine::SaveStorage::kDamagedFolder / "chests.notes.txt"));
    EXPECT_TRUE(log.ContainsPart("ChestRepository: " + (data.Path() / "chests" / "notes.txt").string() +
                                 " cannot be read"));
}

TEST_F(Repositories, SaveStartTimeKeepsTheStoredMultiplierAndAFailedWriteKeepsTheChest) {
    const core::Chest stored = Saved("RandomMoneyLow.chest", 3600, 2);
    core::Chest inMemory = stored;
    // Makes the caller's copy differ from the file, 3 against 2, to show that only the start time
    // is taken over and the rest comes from the stored chest.
    inMemory.SetMultiplier(3);
    const core::DateTime start = core::DateTime::UtcNow();
    ASSERT_TRUE(chests.SaveStartTime(inMemory, start));
    auto read = chests.GetSingleChest(stored.Guid());
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value().StartTime(), start);
    EXPECT_EQ(read.Value().Multiplier(), 2);
    EXPECT_EQ(read.Value().DurationInSeconds(), 3600);
    EXPECT_EQ(inMemory.StartTime(), stored.StartTime()) << "the caller's chest is not changed";

    // The write dies half way: the chest is still there as it was.
    storage->InterruptWritesAfter(10);
    // The time is 60 seconds later than the stored one, so a write that got through would show in
    // the read below.
    EXPECT_FALSE(chests.SaveStartTime(inMemory, start.AddSeconds(60)));
    storage->InterruptWritesAfter(std::nullopt);
    read = chests.GetSingleChest(stored.Guid());
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value().StartTime(), start);
    // A leftover of the interrupted write must not be counted as a second chest.
    EXPECT_EQ(chests.NumberOfChests(), 1u);
}

TEST_F(Repositories, AMissingChestFailsItsReadAndItsStartTimeAndRemovesWithoutError) {
    const core::Chest never(engine::Guid::NewRandom(), "RandomMoneyLow.chest", {}, 1);
    EXPECT_EQ(chests.GetSingleChest(never.Guid()).Error().code, engine::ErrorCode::NotFound);
    // Setting a start time needs a stored chest; it fails without creating one, as the zero count
    // below confirms.
    EXPECT_FALSE(chests.SaveStartTime(never, core::DateTime::UtcNow()));
    EXPECT_EQ(chests.NumberOfChests(), 0u) << "nothing made up";
    EXPECT_TRUE(chests.RemoveChest(never));
    const core::Chest once = Saved("RandomMoneyLow.chest");
    EXPECT_TRUE(chests.RemoveChest(once));
    // Removal is repeatable: a chest that is already gone counts as success.
    EXPECT_TRUE(chests.RemoveChest(once));
    EXPECT_TRUE(chests.ClearAll());
    EXPECT_TRUE(chests.ClearAll()) << "no folder";
}

TEST_F(Repositories, RewardKindsHaveTheirLimits) {
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(rewards.SaveReward(Reward(core::RewardType::AdRewarded)));
    ASSERT_TRUE(rewards.SaveReward(Reward(core::RewardType::AdRewarded)));
    EXPECT_EQ(rewards.NumberOfRewardsOfType(core::RewardType::AdRewarded).Value(), 10u)
        << "the 10th is stored";
    // Being over the limit is not reported as an error: the call still succeeds, and only the
    // unchanged count of 10 shows that nothing was stored.
    ASSERT_TRUE(rewards.SaveReward(Reward(core::RewardType::AdRewarded)));
    EXPECT_EQ(rewards.NumberOfRewardsOfType(core::RewardType::AdRewarded).Value(), 10u)
        << "the 11th is refused";

    ASSERT_TRUE(rewards.SaveReward(Reward(core::RewardType::Instant, "3.gems")));
    // Instant rewards are limited to one, and the first stays: the later one is dropped rather
    // than replacing it.
    ASSERT_TRUE(rewards.SaveReward(Reward(core::RewardType::Instant, "500.money")));
    auto instants = rewards.GetRewardsOfType(core::RewardType::Instant);
    ASSERT_EQ(instants.Value().size(), 1u);
    EXPECT_EQ(instants.Value()[0].PrefabName(), "3.gems");
    // Ten ad rewards plus one instant reward: each kind is limited on its own, while this count
    // spans both.
    EXPECT_EQ(rewards.NumberOfRewards(), 11u);
}

TEST_F(Repositories, AnUnreadableRewardIsMovedAsideAndTheOthersStayAvailable) {
    const core::Reward kept = Reward(core::RewardType::AdRewarded, "3.gems");
    ASSERT_TRUE(rewards.SaveReward(kept));
    Stray("rewards", "broken.reward");
    EXPECT_EQ(rewards.NumberOfRewards(), 2u) << "a stray file counts";
    auto list = rewards.GetRewardList();
    ASSERT_TRUE(list);
    // Unlike the chest list, the reward list is not filled up with placeholders.
    ASSERT_EQ(list.Value().size(), 1u);
    EXPECT_EQ(list.Value()[0].Guid(), kept.Guid());
    EXPECT_EQ(rewards.NumberOfRewards(), 1u);
    EXPECT_TRUE(fs::exists(data.Path() / engine::SaveStorage::kDamagedFolder / "rewards.broken.reward"));

    EXPECT_TRUE(rewards.RemoveReward(kept));
    EXPECT_TRUE(rewards.RemoveReward(kept));
    EXPECT_EQ(rewards.GetSingleReward(kept.Guid()).Error().code, engine::ErrorCode::NotFound);
    EXPECT_TRUE(rewards.ClearAll());
    EXPECT_TRUE(rewards.ClearAll()) << "no folder";
    // After clearing, a missing folder reads as an empty list, not as an error.
    EXPECT_TRUE(rewards.GetRewardList().Value().empty());
}

}  // namespace
}  // namespace tarnwell::progress
