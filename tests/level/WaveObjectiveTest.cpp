// Wave objectives and their waves in a headless level: the spawn schedule, the count-down, kills
// counted by identity, completion, the heads-up items and resuming from the saved state.

#include "core/events/payloads/LevelProgressPayload.h"
#include "core/levels/WaveObjectiveStatus.h"
#include "engine/log/Log.h"
#include "level/WaveObjectivePayload.h"
#include "tests/level/WaveArena.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tarnwell::level {
namespace {

using core::EventType;
using tarnwell_testing::Wave;
using tarnwell_testing::WaveArena;
using tarnwell_testing::WaveConfig;

// Seconds after the wave's start at which each new character first stood in the level.
std::vector<double> SpawnOffsets(WaveArena& level, float seconds) {
    // Characters are told apart by address, so one that lives through many frames is noted once,
    // at the frame it first appears.
    std::vector<const core::IDamageable*> seen;
    std::vector<double> at;
    for (float t = 0.0f; t < seconds; t += tarnwell_testing::FightArena::kStep) {
        level.Arena().Step();
        for (const auto* living : level.Living()) {
            if (std::find(seen.begin(), seen.end(), living) == seen.end()) {
                seen.push_back(living);
                at.push_back(level.Now());
            }
        }
    }
    // Times are taken from the first wave start in the level. If no wave started they stay plain
    // game times, and the caller's bounds are then what shows the fault.
    const auto started = level.Of(EventType::ObjectiveWaveStarted);
    const double start = started.empty() ? 0.0 : started.front().time;
    for (double& t : at) t -= start;
    return at;
}

// The due list needs one entry for each enemy and, when the boss name is not empty, a last one for
// the boss, as its length is compared with the number of characters seen.
struct Schedule {
    int enemies;
    int duration;
    const char* boss;
    std::vector<double> due;  // after the start; each appears on the step at or after it
};

void CheckSchedule(const Schedule& c) {
    WaveArena level({WaveConfig(
        "Spread.objective",
        {Wave(std::vector<std::string>(c.enemies, "Droid.unitActor"), c.duration, 0.0f, c.boss)})});
    level.Objective("Spread.objective");
    level.LevelLoaded();
    // Runs 3 s past the last due time, which covers the step before the wave starts and leaves
    // room for a surplus character to show up and fail the count.
    const auto offsets = SpawnOffsets(level, static_cast<float>(c.due.back()) + 3.0f);
    // Fatal, because the loop below reads both lists by the same index.
    ASSERT_EQ(offsets.size(), c.due.size());
    // An enemy due at 8 s may come from 7.95 to 9.05 s, the next whole step or the one it falls
    // on. The first, and those in an unbroken run of one per second after it, must come a full
    // step late: due at 0, 1 and 2, they appear at about 1, 2 and 3. A boss due at 20 after such a
    // run of ten is outside it and gets the wider window, 19.95 to 21.05. The 0.05 allows for the
    // frame length.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Spawning runs before the step that starts the wave, so the first enemy comes a step later.
        EXPECT_GE(offsets[i], c.due[i] + (i == 0 || c.due[i] == c.due[0] + i ? 0.95 : -0.05)) << i;
        EXPECT_LE(offsets[i], c.due[i] + 1.05) << i;
    }
    EXPECT_EQ(level.Of(EventType::BossSpawned).size(), std::string(c.boss).empty() ? 0u : 1u);
}

TEST(WaveObjectiveTest, EnemiesAreSpreadOverTheWave) {
    // Six enemies over 60 s come 8 s apart, so the last is out at 40 s and the rest of the wave is
    // left for fighting.
    CheckSchedule({6, 60, "", {0, 8, 16, 24, 32, 40}});
}

TEST(WaveObjectiveTest, EnemiesDueTogetherAppearOnePerStepAndTheBossAtTheEnd) {
    // The boss waits for the wave's full 20 s, although the last ordinary enemy is out long
    // before.
    CheckSchedule({10, 20, "Cop.unitActor", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20}});  // spacing 0
}

// The start step is the delay rounded up, plus one: 3 gives 4, 2.5 also gives 4, and 0 or a
// negative delay gives 1.
TEST(WaveObjectiveTest, TheStartDelayCountsDownInWholeStepsBeforeTheWaveStarts) {
    const struct {
        float delay;
        int startStep;
        std::vector<float> countdown;  // the timer values sent
    } cases[] = {
        {0.0f, 1, {}},        {3.0f, 4, {2, 1, 0}}, {5.0f, 6, {4, 3, 2, 1, 0}},
        {2.5f, 4, {2, 1, 0}},  // not whole: rounded up
        {-2.0f, 1, {}},        // negative: none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        WaveArena level({WaveConfig("Delay.objective", {Wave({"Droid.unitActor"}, 20, c.delay)})});
        auto& objective = level.Objective("Delay.objective");
        const double loaded = level.Now();
        level.LevelLoaded();
        // Half a second past the expected start, so the start is in the record and no check falls
        // on the edge of a step.
        level.Arena().Seconds(static_cast<float>(c.startStep) + 0.5f);
        const auto started = level.Of(EventType::ObjectiveWaveStarted);
        ASSERT_EQ(started.size(), 1u);
        // Rounded to whole seconds, since the frame that carries a step may fall slightly off it.
        EXPECT_EQ(std::lround(started.front().time - loaded), c.startStep);
        std::vector<float> sent;
        std::vector<bool> removed;
        for (const auto* item : level.Items("WaveStartTimer")) {
            sent.push_back(item->CurrentValue);
            removed.push_back(item->Remove);
            EXPECT_EQ(item->Group, "Wave");
            EXPECT_NE(item->Icon, nullptr);
        }
        if (c.countdown.empty()) {
            // Without a delay no timer item may be sent at all, not even one that takes it off the
            // display.
            EXPECT_TRUE(sent.empty());
            continue;
        }
        // The last value comes twice: shown, then taken off the display.
        std::vector<float> expected = c.countdown;
        expected.push_back(0.0f);
        EXPECT_EQ(sent, expected);
        EXPECT_TRUE(removed.back());
        EXPECT_EQ(std::count(removed.begin(), removed.end(), true), 1);
        // The status keeps the text of the last full second, 0:01, although the last value sent to
        // the display was 0.
        EXPECT_EQ(objective.Status()->WaveStartTimer(), "0:01");
        EXPECT_TRUE(objective.Status()->WaveActive());
        EXPECT_FALSE(objective.Status()->WaveStartActive());
    }
}

// Two objectives run side by side with one grid enemy, so a death counted by kind or by number
// would land in the wrong wave. The test kills the outsider first, then clears the first wave,
// then takes the second wave one kill at a time.
TEST(WaveObjectiveTest, OnlyTheWavesOwnDeadCountAndTheLastWaveCompletesTheObjectiveOnce) {
    // A grid enemy of the level and the wave of a second objective die too; neither counts.
    WaveArena level({WaveConfig("Two.objective", {Wave({"Droid.unitActor", "Cop.unitActor"}, 2),
                                                  Wave({"Droid.unitActor"}, 2, 0.0f, "Cop.unitActor")}),
                     WaveConfig("Other.objective", {Wave({"Droid.unitActor"}, 2)})},
                    1);
    auto& objective = level.Objective("Two.objective");
    auto& other = level.Objective("Other.objective");
    level.LevelLoaded();
    level.Arena().Seconds(4.5f);
    ASSERT_EQ(level.Living().size(), 4u);  // the grid's, two of this wave, one of the other
    // A Living() list would not tell whose enemy is whose, so the grid enemy is taken from the
    // arena itself.
    auto* gridEnemy = level.Arena().Enemies().front().Get()->GetComponent<core::IDamageable>();
    gridEnemy->TakeDamage(1e9f);
    level.Arena().Step();
    EXPECT_EQ(objective.CurrentWave()->KillCount(), 0u);
    EXPECT_EQ(other.CurrentWave()->KillCount(), 0u);
    // Kills the three that are left, which ends the other objective's only wave and the first of
    // this one's two.
    level.Kill();
    EXPECT_TRUE(other.WaveObjectiveStatus()->IsComplete());
    EXPECT_EQ(objective.Status()->CurrentWaveNumber(), 2) << "the first wave is cleared";
    EXPECT_FALSE(objective.WaveObjectiveStatus()->IsComplete());

    level.Arena().Seconds(4.5f);  // the enemy, then the boss at the end of the wave's 2 s
    ASSERT_EQ(level.Living().size(), 2u);
    EXPECT_EQ(objective.Status()->Kills(), 0) << "counted afresh from the wave's start";
    // Either the droid or the boss may be first in the list; both count, as the total of 2 below
    // includes the boss.
    level.Kill(1);
    EXPECT_EQ(objective.Status()->Kills(), 1);
    EXPECT_EQ(level.Items("Kills").back()->ShortDescription, "Kills: 1/2");
    level.Kill();
    EXPECT_TRUE(objective.WaveObjectiveStatus()->IsComplete());
    EXPECT_EQ(level.Items("WaveProgress").back()->ShortDescription, "Wave: 2/2");

    // The completed state is handed over before the completion, and the completion comes once.
    const auto complete = level.Of(EventType::ObjectiveComplete);
    ASSERT_EQ(complete.size(), 2u);  // the other objective's and this one's
    const auto saves = level.Of(EventType::ObjectiveProgressUpdated);
    const auto* last = dynamic_cast<const core::LevelProgressPayload*>(saves.back().payload.get());
    ASSERT_NE(last, nullptr);
    // The payload holds the objective's own status object, not a copy of it.
    EXPECT_EQ(last->Progress()->Objective, objective.WaveObjectiveStatus());
    // Equal times are allowed, as both events can be raised within one frame.
    EXPECT_LE(saves.back().time, complete.back().time);
    // Plays on after the end, to catch a completion that is raised again by a later step.
    level.Arena().Seconds(2.0f);
    EXPECT_EQ(level.Of(EventType::ObjectiveComplete).size(), 2u);
}

// An unfinished save resumes at its wave, held within 1 to 5: 7 becomes 5 and 0 becomes 1. A
// completed save starts again at wave 1, whatever wave it names.
TEST(WaveObjectiveTest, ALevelPlayedAgainResumesAtTheSavedWave) {
    const struct {
        int savedWave;
        bool savedComplete;
        int resumedAt;
    } cases[] = {
        {3, false, 3},
        {3, true, 1},
        {7, false, 5},
        {0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedWave);
        // The 5 s delay keeps the resumed wave from starting, and the checks run before any
        // further frame.
        std::vector<core::EnemyWaveSettings> five(5, Wave({"Droid.unitActor"}, 20, 5.0f));
        WaveArena level({WaveConfig("Five.objective", five)});
        auto saved = std::make_shared<core::WaveObjectiveStatus>();
        saved->SetCurrentWaveNumber(c.savedWave);
        saved->SetIsComplete(c.savedComplete);
        saved->SetKills(4);
        auto progress = std::make_shared<core::LevelProgress>();
        // The same name WaveArena gives the current level, so the saved progress belongs to the
        // level being played.
        progress->Name = "Waves";
        progress->Objective = saved;
        // Handed over before the objective is composed, so the saved state is already there when
        // the level loads.
        level.Arena().Bus().TriggerEvent(EventType::SaveLevelProgress,
                                         std::make_shared<const core::LevelProgressPayload>(progress));
        auto& objective = level.Objective("Five.objective");
        level.LevelLoaded();
        EXPECT_EQ(objective.Status()->CurrentWaveNumber(), c.resumedAt);
        EXPECT_EQ(objective.Status()->TotalWaves(), 5);
        // The 4 saved kills are dropped: a resumed wave is fought from its beginning.
        EXPECT_EQ(objective.Status()->Kills(), 0);
        // An unfinished status object is taken over and goes on being used; a completed one is
        // replaced, so the new run does not begin as complete.
        EXPECT_EQ(objective.WaveObjectiveStatus() == saved, !c.savedComplete);
    }
}

TEST(WaveObjectiveTest, NothingToFightCompletesAtOnceAndOtherSpawnTypesSpawnAroundThePlayer) {
    auto burst = Wave({"Droid.unitActor"}, 2);
    burst.SpawnType = core::EnemySpawnType::SpawnType::Burst;
    auto empty = Wave({}, 20);
    WaveArena level({WaveConfig("None.objective", {}), WaveConfig("Empty.objective", {empty}),
                     WaveConfig("Burst.objective", {burst, burst})});
    // Opened before the objectives are made, so that nothing they log on the way is missed.
    engine::LogCapture log;
    auto& none = level.Objective("None.objective");
    auto& emptyWave = level.Objective("Empty.objective");
    auto& bursts = level.Objective("Burst.objective");
    level.LevelLoaded();
    // No frame has run since the level loaded: an objective without waves completes inside that
    // event.
    EXPECT_TRUE(none.WaveObjectiveStatus()->IsComplete());
    EXPECT_EQ(level.Of(EventType::ObjectiveSpawned).size(), 3u);
    // The small offset turns the strict comparison into "not later than", because both events may
    // carry the same time.
    EXPECT_LT(level.Of(EventType::ObjectiveSpawned).front().time - 1e-9,
              level.Of(EventType::ObjectiveComplete).front().time);
    level.Arena().Seconds(1.5f);
    EXPECT_TRUE(emptyWave.WaveObjectiveStatus()->IsComplete()) << "an empty wave is done as it starts";
    EXPECT_EQ(log.Count("EnemyWaveFactory: spawn type 2 spawns around the player one after another."), 1u);

    // Without player 1 the due enemy waits.
    engine::Handle<engine::GameObject> player = level.Arena().Players().player;
    // Only 1.5 s have passed, the wave started at about 1 s and its first enemy comes a step
    // later, so the enemy is still to come when the player goes.
    level.Arena().Players().player = nullptr;
    level.Arena().Seconds(3.0f);
    EXPECT_TRUE(level.Living().empty());
    level.Arena().Players().player = player;
    level.Arena().Seconds(1.5f);
    // The enemy was kept waiting, not dropped: it appears once there is a player to stand it
    // around.
    EXPECT_EQ(level.Living().size(), 1u);
    level.Kill();
    // Time for the second burst wave to start and send its single enemy.
    level.Arena().Seconds(2.5f);
    level.Kill();
    EXPECT_TRUE(bursts.WaveObjectiveStatus()->IsComplete());
    // Still one line after two burst waves, so the notice is not repeated for each wave.
    EXPECT_EQ(log.Count("EnemyWaveFactory: spawn type 2 spawns around the player one after another."), 1u);
}

TEST(WaveObjectiveTest, TheDeadPlayerStopsAWaveThatHasNotStarted) {
    WaveArena level({WaveConfig("Late.objective", {Wave({"Droid.unitActor"}, 20, 3.0f)})});
    auto& objective = level.Objective("Late.objective");
    level.LevelLoaded();
    level.Arena().Seconds(1.5f);
    level.Arena().Bus().TriggerEvent(EventType::PlayerDeath);
    // With a 3 s delay the wave would have started at about 4 s; this runs to 7.5 s, so a start
    // that was merely late would be seen.
    level.Arena().Seconds(6.0f);
    EXPECT_TRUE(level.Of(EventType::ObjectiveWaveStarted).empty());
    EXPECT_TRUE(level.Living().empty());
    EXPECT_TRUE(objective.WaveObjectiveStatus()->IsComplete() == false);
    EXPECT_TRUE(objective.WaveObjectiveStatus()->IsFailed());
}

// Negative time shows as 0:00 and a part of a second is left out: 65.4 is one minute and 5.4 s,
// shown as 1:05. Minutes are not padded, and seconds have two digits.
TEST(WaveObjectiveTest, TimerTextIsMinutesAndTwoDigitSeconds) {
    const std::map<float, std::string> cases = {
        {-1.0f, "0:00"}, {9.0f, "0:09"}, {65.4f, "1:05"}, {600.0f, "10:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(WaveObjective::TimerFormat(seconds), text) << seconds;
}

}  // namespace
}  // namespace tarnwell::level
