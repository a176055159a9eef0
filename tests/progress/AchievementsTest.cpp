// Awarded achievements over a real temporary data folder, and the driver that awards them from the
// saved statistics, reporting to a stand-in game-services account.

#include "core/config/PrefabConfigurationBase.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/events/EventManager.h"
#include "core/settings/GameSettings.h"
#include "engine/io/SaveStorage.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "progress/AchievementsRepository.h"
#include "progress/PlayerStatisticsRepository.h"
#include "progress/SaveFileError.h"
#include "progress/SocialDriver.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarnwell::progress {
namespace {

namespace fs = std::filesystem;

// Builds a rank earned by strictly more than the threshold: exactly 1000 points do not earn
// Rank("Cadet", 1000). The threshold is captured by value, so the test outlives this call. The
// rank number is a whole division, 1000 / 1000 = 1, and would be 0 for a threshold below 1000.
core::PlayerAchievement Rank(const std::string& name, int threshold) {
    core::PlayerAchievement a;
    a.Name = name;
    a.Group = "Rank";
    a.Rank = threshold / 1000;
    a.Description = "Gain " + std::to_string(threshold) + " points";
    a.Id = "id-" + name;
    a.AchievementDelegate = [threshold](const core::PlayerStatistics& s) { return s.Points > threshold; };
    return a;
}

// The configuration "Game" holding the given settings.
class GameConfig final : public core::PrefabConfigurationBase {
public:
    explicit GameConfig(const core::GameSettings& settings) : PrefabConfigurationBase("Game") {
        AddConfig(core::Config::GameSettings, settings);
    }
};

// A game-services account that is signed in or not, lists `listed` achievements and accepts
// every report.
class FakeAccount final : public IAchievementServices {
public:
    // Tests may switch this between drivers, since one account object serves each driver the
    // fixture makes.
    bool signedIn = true;
    size_t listed = 8;
    std::vector<std::string> reported;
    [[nodiscard]] bool SignedIn() const override { return signedIn; }
    void LoadAchievements(std::function<void(std::vector<engine::AchievementState>)> completed) override {
        // Answers before the call returns, so a test can check the results directly after
        // Initialize. The entries are default states; the log line "Got 8 achievements" depends on
        // their number.
        completed(std::vector<engine::AchievementState>(listed));
    }
    void ReportProgress(std::string id, double percent, std::function<void(bool)> completed) override {
        // An award is reported as complete, never as partial progress.
        EXPECT_EQ(percent, 100.0);
        reported.push_back(std::move(id));
        completed(true);
    }
};

class AchievementsTest : public ::testing::Test {
protected:
    // The storage is built on this folder's path, so the folder is declared first and removed
    // last.
    testing_io::TempFolder temp;
    engine::Clock clock;
    std::shared_ptr<core::EventManager> bus = std::make_shared<core::EventManager>(clock);
    std::shared_ptr<engine::SaveStorage> storage =
        std::make_shared<engine::SaveStorage>(engine::DataFolder(temp.Path()));
    // Repositories and account are shared by the drivers of a test. A second Driver() therefore
    // meets the awards the first one stored, as a later run of the game would.
    std::shared_ptr<AchievementsRepository> achievements = std::make_shared<AchievementsRepository>(storage);
    std::shared_ptr<PlayerStatisticsRepository> statistics =
        std::make_shared<PlayerStatisticsRepository>(bus, storage);
    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();

    [[nodiscard]] fs::path Folder() const { return temp.Path() / "achievements"; }
    // Saves the points through the repository, which is where a driver reads them. It has to be
    // called before Initialize to have an effect on that driver's awards.
    void Points(int points) {
        core::PlayerStatistics s;
        s.Points = points;
        statistics->SaveStatistics(std::make_shared<core::PlayerStatistics>(s));
    }
    /// A driver over the game's settings: a configuration "Game" with three ranks.
    std::unique_ptr<SocialDriver> Driver() {
        // Each call builds new settings and a new provider, so nothing carries over between two
        // drivers except the fixture's repositories and account.
        core::GameSettings settings;
        settings.Achievements = {Rank("Cadet", 1000), Rank("Captain", 2000), Rank("Major", 3000)};
        auto game = std::make_shared<GameConfig>(settings);
        auto provider = std::make_shared<core::PrefabConfigurationProvider>(
            std::vector<std::shared_ptr<const core::IPrefabConfiguration>>{game});
        return std::make_unique<SocialDriver>(achievements, provider, statistics, account);
    }
};

TEST_F(AchievementsTest, AnAwardIsWrittenOnceKeepsItsFirstDateAndItsTestIsNeverReadBack) {
    core::PlayerAchievement first = Rank("Cadet", 1000);
    first.DateAwarded = core::DateTime(638'000'000'000'000'000);
    achievements->SaveAchievement(first);
    // Same name, so the same file, but with a later date and another description: if the second
    // save wrote anything, the checks below would show it.
    core::PlayerAchievement second = first;
    second.DateAwarded = core::DateTime(639'000'000'000'000'000);
    second.Description = "changed";
    achievements->SaveAchievement(second);

    ASSERT_TRUE(fs::exists(Folder() / "Cadet.achievement"));
    // A new repository over the same storage has to take its answer from the file and not from
    // what the first object may remember.
    const auto read = AchievementsRepository(storage).GetAchievements();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Name, "Cadet");
    EXPECT_EQ(read[0].Group, "Rank");
    EXPECT_EQ(read[0].Rank, 1);
    EXPECT_EQ(read[0].Id, "id-Cadet");
    EXPECT_EQ(read[0].Description, "Gain 1000 points");
    EXPECT_EQ(read[0].DateAwarded, first.DateAwarded);
    EXPECT_FALSE(read[0].AchievementDelegate) << "nothing callable comes from a file";
    // Far above the threshold of 1000, so the refusal comes from the absent delegate and not from
    // too few points.
    core::PlayerStatistics rich;
    rich.Points = 99999;
    EXPECT_FALSE(read[0].IsAchieved(rich));
}

TEST_F(AchievementsTest, ANameThatIsNoFileNameIsRefusedAndACorruptFileIsMovedAsideAndSkipped) {
    // The name becomes the file name. A path separator, an empty name or ".." has to be refused
    // before anything is written.
    for (const char* name : {"../escape", "a/b", "", ".."}) {
        SCOPED_TRACE(name);
        core::PlayerAchievement bad = Rank(name, 1);
        EXPECT_THROW(achievements->SaveAchievement(bad), SaveFileError);
    }
    // "../escape" would have landed here, one level above the achievements folder.
    EXPECT_FALSE(fs::exists(temp.Path() / "escape.achievement"));

    // This save also creates the achievements folder, which the stream on the next line needs
    // because it does not create directories.
    achievements->SaveAchievement(Rank("Cadet", 1000));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // repository reads the folder.
    std::ofstream(Folder() / "Captain.achievement") << "not a record";
    const auto read = AchievementsRepository(storage).GetAchievements();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Name, "Cadet");
    // The renamed file no longer ends in ".achievement", which keeps it out of the next read.
    EXPECT_FALSE(fs::exists(Folder() / "Captain.achievement"));
    EXPECT_TRUE(fs::exists(Folder() / "Captain.achievement.bad")) << "kept for a look, not deleted";
    EXPECT_EQ(AchievementsRepository(storage).GetAchievements().size(), 1u) << "and not read again";
}

TEST_F(AchievementsTest, TheDriverAwardsWhatTheStatisticsEarnOnceAndReportsOnlyThisRunsAwards) {
    // 2500 points pass the tests for 1000 and 2000 but not the one for 3000, so Cadet and Captain
    // are earned, in the order of the settings.
    Points(2500);
    // Has to exist before Initialize, which is when the messages are logged.
    engine::LogCapture capture;
    auto driver = Driver();
    driver->Initialize();
    ASSERT_EQ(driver->NewAwards().size(), 2u);
    EXPECT_EQ(driver->NewAwards()[0].Name, "Cadet");
    EXPECT_EQ(driver->NewAwards()[1].Name, "Captain");
    // Rank() sets no date; the driver stamps it when it makes the award.
    EXPECT_FALSE(driver->NewAwards()[0].DateAwarded.IsZero());
    EXPECT_EQ(account->reported, (std::vector<std::string>{"id-Cadet", "id-Captain"}));
    EXPECT_TRUE(capture.Contains("Got 8 achievements"));
    EXPECT_TRUE(capture.Contains("Successfully reported achievement progress"));
    EXPECT_EQ(achievements->GetAchievements().size(), 2u);

    // A later run: already awarded, neither saved again nor reported.
    account->reported.clear();
    // The statistics still hold 2500 points, so both ranks are still earned. What makes them old
    // is their stored files.
    auto again = Driver();
    again->Initialize();
    EXPECT_TRUE(again->NewAwards().empty());
    EXPECT_TRUE(account->reported.empty());
}

TEST_F(AchievementsTest, SignedOutAwardsAreStoredButNeverReportedAndNoStatisticsAwardNothing) {
    // No statistics were saved before this driver starts, so it also has to cope with finding
    // none.
    auto none = Driver();
    none->Initialize();
    EXPECT_TRUE(none->NewAwards().empty()) << "empty statistics earn no rank";

    Points(1500);
    // Signing out affects reporting alone: the award is still made and its file written.
    account->signedIn = false;
    auto driver = Driver();
    driver->Initialize();
    ASSERT_EQ(driver->NewAwards().size(), 1u);
    EXPECT_TRUE(fs::exists(Folder() / "Cadet.achievement"));
    EXPECT_TRUE(account->reported.empty());

    // Cadet is still earned with 1500 points, but its file makes it an old award. Reports cover
    // new awards, so signing in afterwards does not catch up on it.
    account->signedIn = true;
    auto later = Driver();
    later->Initialize();
    EXPECT_TRUE(account->reported.empty()) << "earlier awards are not reported later";
}

}  // namespace
}  // namespace tarnwell::progress
