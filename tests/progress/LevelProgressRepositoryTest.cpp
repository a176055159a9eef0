/*
 * Follows level progress from a SaveLevelProgress event into the repository's cache and from there
 * into one .levelprogress file per level. The fixture joins a real event bus, save storage and
 * clock; the tests publish records, move the clock to a chosen time and reopen the repository as a
 * new scene would. Files are read back past the cache, so a record that is merely cached can't be
 * mistaken for one that was written. The encode and decode pair is also tested without the
 * repository.
 */
#include "progress/LevelProgressRepository.h"

#include "core/events/EventManager.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/levels/CompositeObjectiveStatus.h"
#include "core/levels/InteractiveObjectiveStatus.h"
#include "core/levels/WaveObjectiveStatus.h"
#include "engine/log/Log.h"
#include "progress/LevelProgressRecord.h"
#include "progress/SaveFileError.h"
#include "tests/core/levels/HostileLevelNames.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarnwell::progress {
namespace {

namespace fs = std::filesystem;

// The date set for a completed record is what makes the repository write it at publish time;
// without one the record waits for a late tick or the end of the scene.
std::shared_ptr<core::LevelProgress> Progress(std::string name, bool completed = false, int stars = 2) {
    auto progress = std::make_shared<core::LevelProgress>();
    progress->Name = std::move(name);
    progress->starsAwarded = stars;
    progress->points = 120;
    if (completed)
        progress->lastCompletedOn = "2026-12-27T07:00:00.0000000Z";
    return progress;
}

class LevelProgressRepositoryTest : public ::testing::Test {
protected:
    LevelProgressRepositoryTest() {
        // Tests move up to 9.4 seconds in a single frame (0.5 to 9.9), so the cap on a frame's
        // delta has to lie above that for the clock to reach the requested time.
        clock_.SetMaximumDeltaTime(100);
        fs::create_directories(Root());
        Open();
    }
    /// A new scene: a new repository over the same folder.
    void Open() {
        // Plain assignment would build the new repository while the old one still lives; resetting
        // first lets the old one write its pending records before its successor exists.
        repository_.reset();
        repository_ = std::make_unique<LevelProgressRepository>(bus_, storage_, clock_);
        repository_->Initialize();
    }
    void Publish(std::shared_ptr<core::LevelProgress> progress) {
        bus_->TriggerEvent(core::EventType::SaveLevelProgress,
                           std::make_shared<const core::LevelProgressPayload>(std::move(progress)));
    }
    void LateTickAt(double time) {
        // BeginFrame takes a delta, so the target time is turned into one: going from 0.5 to 9.9
        // passes 9.4. Targets must therefore rise within a test.
        clock_.BeginFrame(static_cast<float>(time - clock_.Time()));
        repository_->LateTick();
    }
    [[nodiscard]] fs::path File(const std::string& level) const {
        return Root() / (level + ".levelprogress");
    }
    // Goes to the storage and the decoder, not to the repository, so it shows what is on disk. The
    // file must exist; content that can't be decoded comes back as a default record, which then
    // fails the caller's comparison.
    [[nodiscard]] core::LevelProgress ReadFile(const std::string& level) const {
        auto bytes = storage_->ReadBytes({"", level + ".levelprogress"});
        auto read = DecodeLevelProgress(bytes.Value());
        return read ? read.Value() : core::LevelProgress{};
    }

    /// The data folder, inside the test's own folder so that its parent can be looked at.
    [[nodiscard]] fs::path Root() const { return data_.Path() / "data"; }

    // Declaration order matters here: storage_ calls Root(), which needs data_, and bus_ is built
    // from clock_. Being last, repository_ is destroyed first, while the things it works with
    // still exist.
    testing_io::TempFolder data_;
    engine::Clock clock_;
    std::shared_ptr<core::EventManager> bus_ = std::make_shared<core::EventManager>(clock_);
    std::shared_ptr<engine::SaveStorage> storage_ =
        std::make_shared<engine::SaveStorage>(engine::DataFolder(Root()));
    std::unique_ptr<LevelProgressRepository> repository_;
};

TEST_F(LevelProgressRepositoryTest, ARecordWithEveryObjectiveStateReadsBackAsItWasWritten) {
    core::LevelProgress progress;
    progress.Name = "Docks";
    progress.lastAttemptedOn = "2026-12-27T06:00:00.0000000Z";
    progress.levelAttempts = 3;
    auto wave = std::make_shared<core::WaveObjectiveStatus>();
    wave->SetCurrentWaveNumber(4);
    wave->SetKills(7);
    wave->SetTotalWaves(5);
    wave->SetIsFailed(true);
    wave->SetWaveStartTimer("00:05");
    progress.Objective = wave;
    auto talk = std::make_shared<core::InteractiveObjectiveStatus>();
    talk->SetIsComplete(true);
    talk->SetObjectiveCompletionType(core::ObjectiveType::Interact);
    talk->SetCompletedOn(core::DateTime(638'000'000'000'000'000));
    progress.Objectives.emplace()["Cop"] = talk;

    auto bytes = EncodeLevelProgress(progress);
    ASSERT_TRUE(bytes.Ok()) << bytes.Error().message;
    auto read = DecodeLevelProgress(bytes.Value());
    ASSERT_TRUE(read.Ok()) << read.Error().message;
    const core::LevelProgress& back = read.Value();
    EXPECT_EQ(back.Name, "Docks");
    EXPECT_EQ(back.lastCompletedOn, "");
    EXPECT_EQ(back.levelAttempts, 3);
    EXPECT_EQ(back.bestCompletionTime, "00:00");
    const auto* backWave = dynamic_cast<const core::WaveObjectiveStatus*>(back.Objective.get());
    ASSERT_NE(backWave, nullptr);
    EXPECT_EQ(backWave->CurrentWaveNumber(), 4);
    EXPECT_EQ(backWave->Kills(), 7);
    EXPECT_EQ(backWave->TotalWaves(), 5);
    EXPECT_TRUE(backWave->IsFailed());
    EXPECT_EQ(backWave->WaveStartTimer(), "00:05");
    ASSERT_TRUE(back.Objectives.has_value());
    const auto* backTalk =
        dynamic_cast<const core::InteractiveObjectiveStatus*>(back.Objectives->at("Cop").get());
    ASSERT_NE(backTalk, nullptr);
    EXPECT_TRUE(backTalk->IsComplete());
    EXPECT_EQ(backTalk->ObjectiveCompletionType(), core::ObjectiveType::Interact);
    EXPECT_EQ(backTalk->CompletedOn().Ticks(), 638'000'000'000'000'000);
    EXPECT_TRUE(backTalk->Id().empty());

    progress.Objective = std::make_shared<core::CompositeObjectiveStatus>();
    progress.Objectives.reset();
    auto composite = DecodeLevelProgress(EncodeLevelProgress(progress).Value());
    ASSERT_TRUE(composite.Ok());
    EXPECT_NE(dynamic_cast<const core::CompositeObjectiveStatus*>(composite.Value().Objective.get()),
              nullptr);
    EXPECT_FALSE(composite.Value().Objectives.has_value());
}

TEST_F(LevelProgressRepositoryTest, PublishedProgressIsCachedAndWrittenOnCompletionOrEveryTenSeconds) {
    Publish(Progress("Docks"));
    EXPECT_FALSE(fs::exists(File("Docks"))) << "an unfinished level waits for the periodic write";
    Publish(Progress("Docks", false, 3));
    Publish(Progress("Yard", true));
    EXPECT_TRUE(fs::exists(File("Yard"))) << "a completed level is written at once";
    EXPECT_EQ(repository_->GetLevelProgress("Docks")->starsAwarded, 3)
        << "the second record replaced the first";

    LateTickAt(0.5);  // the first late tick writes at once
    EXPECT_EQ(ReadFile("Docks").starsAwarded, 3);
    // Changes the cached record through the returned pointer and publishes nothing, so it takes a
    // periodic write to carry 999 to the file.
    repository_->GetLevelProgress("Docks")->points = 999;
    LateTickAt(9.9);
    EXPECT_EQ(ReadFile("Docks").points, 120) << "the next write is due at 0 + 10 s";
    // The period counts from 0 and not from the first write at 0.5: that would make it due at
    // 10.5, and 10.2 would write nothing.
    LateTickAt(10.2);
    EXPECT_EQ(ReadFile("Docks").points, 999);
}

TEST_F(LevelProgressRepositoryTest, WhatWasPublishedSinceThePeriodicWriteIsWrittenWhenTheSceneEnds) {
    // Uses up the immediate first write while the cache is empty; the record published next then
    // has to wait for the 10 second mark, which 4.0 doesn't reach.
    LateTickAt(0.5);
    Publish(Progress("Docks", false, 3));
    LateTickAt(4.0);
    EXPECT_FALSE(fs::exists(File("Docks")));
    Open();  // the next scene
    EXPECT_EQ(ReadFile("Docks").starsAwarded, 3);
    EXPECT_EQ(repository_->GetLevelProgress("Docks")->starsAwarded, 3);
}

TEST_F(LevelProgressRepositoryTest, AFileIsReadOnceASceneAndMissingOrDamagedFilesAreReported) {
    Publish(Progress("Docks", true, 4));
    Open();
    engine::LogCapture capture;
    EXPECT_EQ(repository_->GetLevelProgress("Docks")->starsAwarded, 4);
    fs::remove(File("Docks"));
    EXPECT_EQ(repository_->GetLevelProgress("Docks")->starsAwarded, 4) << "from the cache";
    // Both lookups log the line, the cached one as well as the one that read the file. LastSaved
    // shows the completion date.
    EXPECT_EQ(
        capture.Count("LevelProgress: LevelName:Docks StarsAwarded:4 LastSaved:2026-12-27T07:00:00.0000000Z"),
        2u);

    EXPECT_EQ(repository_->GetLevelProgress("Never"), nullptr);
    EXPECT_TRUE(capture.Contains("Error: Level Progress save file not found"));

    // A damaged file is kept aside and the level reads as never played; the next write is new.
    std::ofstream(File("Torn"), std::ios::binary) << "not a save";
    EXPECT_EQ(repository_->GetLevelProgress("Torn"), nullptr);
    EXPECT_TRUE(
        capture.ContainsPart("LevelProgressRepository: " + File("Torn").string() + " cannot be read"));
    EXPECT_TRUE(fs::exists(Root() / "damaged" / "Torn.levelprogress"));
    Publish(Progress("Torn", true, 2));
    EXPECT_EQ(ReadFile("Torn").starsAwarded, 2);
}

TEST_F(LevelProgressRepositoryTest, ARecordWithoutANameIsCachedAndWrittenUnderTheNameAskedFor) {
    auto bytes = EncodeLevelProgress(*Progress(""));
    ASSERT_TRUE(storage_->WriteBytes({"", "Docks.levelprogress"}, bytes.Value()).Ok());
    EXPECT_EQ(repository_->GetLevelProgress("Docks")->Name, "Docks");
    // With the source file gone, the one read below must come from the late tick, which writes the
    // cached record under the requested name.
    fs::remove(File("Docks"));
    LateTickAt(1);
    EXPECT_EQ(ReadFile("Docks").Name, "Docks");
}

TEST_F(LevelProgressRepositoryTest, ClearDeletesTheFileAndThePeriodicWriteDoesNotBringItBack) {
    Publish(Progress("Docks", true));
    ASSERT_TRUE(fs::exists(File("Docks")));
    repository_->Clear("Docks");
    EXPECT_FALSE(fs::exists(File("Docks")));
    // This is the first late tick and so writes the cache at once; had Clear dropped just the
    // file, Docks would be back.
    LateTickAt(1);
    EXPECT_FALSE(fs::exists(File("Docks")));
    EXPECT_EQ(repository_->GetLevelProgress("Docks"), nullptr);
    repository_->Clear("Docks");  // a missing file is no error
}

TEST_F(LevelProgressRepositoryTest, AHostileLevelNameTouchesNoFile) {
    // Lies one folder above the data folder, where a name that climbs out through a parent path
    // would land.
    std::ofstream(data_.Path() / "victim.levelprogress") << "keep";
    for (const std::string& name : testing_levels::HostileLevelNames()) {
        EXPECT_THROW((void)repository_->GetLevelProgress(name), SaveFileError) << name;
        EXPECT_THROW(repository_->Clear(name), SaveFileError) << name;
        // A completed record would be written during the event, and the exception passes through
        // TriggerEvent to the publisher.
        EXPECT_THROW(Publish(Progress(name, true)), SaveFileError) << name;
    }
    LateTickAt(1);  // nothing was cached
    EXPECT_TRUE(fs::is_empty(Root()));
    EXPECT_TRUE(fs::exists(data_.Path() / "victim.levelprogress"));
    fs::remove(data_.Path() / "victim.levelprogress");
}

}  // namespace
}  // namespace tarnwell::progress
