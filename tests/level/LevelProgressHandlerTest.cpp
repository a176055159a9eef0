// The level run's figures in a headless level whose services come from the game's own installers:
// stars, best times, points, per-weapon counts, completion of the level and what is saved.

#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/ui/IScoreDisplay.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/LevelCompletePayload.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/scene/ISceneManager.h"
#include "engine/log/Log.h"
#include "level/ILevelProgressHandler.h"
#include "level/LevelProgressHandler.h"
#include "tests/support/FightArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tarnwell::level {
namespace {

using core::EventType;
using tarnwell_testing::FightArena;
using tarnwell_testing::FightSettings;

// The points and money the player's health bar would show.
class ScoreBoard final : public engine::Component, public core::IScoreDisplay {
public:
    void UpdatePoints(int points) override { shownPoints = points; }
    void UpdateMoney(float money) override { shownMoney = money; }
    // Empty until the first UpdatePoints, so a bar that was never told anything differs from one
    // that was told 0. The case expecting 0 below relies on that.
    std::optional<int> shownPoints;
    std::optional<float> shownMoney;
};

// One run as a test describes it. The defaults finish in 90 s without damage or enemies. The
// stored "00:00" stands for no best time yet: a 75.4 s run replaces it, although as a time it
// would be shorter.
struct RunPlan {
    float seconds = 90.0f;
    float damageDealt = 0.0f;
    float damageTaken = 0.0f;
    bool enemyAlive = false;
    bool completed = true;
    std::string storedBest = "00:00";
    int storedStars = 0;
};

// A level with one handler under test, driven through events on its bus. The constructor seeds the
// saved progress. A test then calls Play for a whole run, or Load, Spawn, Hit, Wait and Complete
// in its own order.
class LevelRun {
public:
    static constexpr float kFrame = 1.0f;

    /// Unless `armed`, nobody can die or shoot: the test decides what happens.
    explicit LevelRun(const RunPlan& run, FightSettings settings = {}, bool armed = false)
        : arena_(data_.Path(), Prepare(settings, run, armed)) {
        // The name has to equal the one in the progress stored below and in Saved(), or the
        // handler's results and the seeded record would not meet. The 120 s are the limit that the
        // 90 s and 130 s runs fall on either side of.
        auto scenes = arena_.world.AppScope().Resolve<core::ISceneManager>();
        scenes->SceneContext()->CurrentLevel()->SetLevelName("Run");
        scenes->SceneContext()->CurrentLevel()->SetExpectedCompletionTime(120.0f);
        handler_ = arena_.Scope().Resolve<ILevelProgressHandler>();
        // An armed run keeps the clock's own settings, since its shots and movement are really
        // simulated.
        if (!armed) {
            // Nothing moves that matters here, so game time may pass in whole seconds.
            arena_.world.GetClock().SetMaximumDeltaTime(kFrame);
            arena_.world.GetClock().SetFixedDeltaTime(kFrame);
        }
        // The board sits on the player's object, which owns it; board_ merely points there.
        board_ = &arena_.Player()->AddComponent<ScoreBoard>();
        arena_.Bus().StartListening(EventType::LevelComplete,
                                    core::EventListener::FromClosure([this](const core::EventPayloadPtr& p) {
                                        // The game time is kept beside the payload so that a test
                                        // can measure the delay between completion and victory.
                                        // The closure holds `this`, so a LevelRun must stay where
                                        // it was built.
                                        victories.push_back({arena_.world.GetClock().Time(), p});
                                    }));
        // The earlier result goes in through the save event before any level is loaded, so the run
        // finds it as existing progress. The attempt count is left at its default, which the tests
        // expect to read as 0.
        auto stored = std::make_shared<core::LevelProgress>();
        stored->Name = "Run";
        stored->bestCompletionTime = run.storedBest;
        stored->starsAwarded = run.storedStars;
        Bus().TriggerEvent(EventType::SaveLevelProgress,
                           std::make_shared<const core::LevelProgressPayload>(stored));
    }

    void Load() {
        // Taken before the event goes out, so that any game time passing from here on counts as
        // part of the run.
        loadedAt_ = arena_.world.GetClock().Time();
        Bus().TriggerEvent(EventType::LevelLoaded);
    }
    void Spawn() { Bus().TriggerEvent(EventType::ObjectiveSpawned); }
    void Complete() { Bus().TriggerEvent(EventType::ObjectiveComplete); }
    /// A hit of `damage` on `target` by `hitter`, as weapons report it.
    void Hit(engine::GameObject& target, engine::GameObject& hitter, float damage) {
        Bus().TriggerEvent(EventType::ObjectHit, std::make_shared<const core::CollisionEventPayload>(
                                                     &target, &hitter, glm::vec3(0.0f), glm::vec3(0.0f),
                                                     nullptr, nullptr, nullptr, nullptr, damage));
    }
    /// Game time passes in frames of at most a second (a fixed step each), the last one shorter.
    void Wait(double seconds) {
        // The end is fixed once and the remainder read from the clock each time, so rounding
        // doesn't add up and a step the clock cuts short is made up by further ones. Wait(75.4)
        // takes 75 steps of 1 s and one of about 0.4 s. The 1e-6 keeps a rounding remnant from
        // costing another step.
        const double until = arena_.world.GetClock().Time() + seconds;
        for (double left = seconds; left > 1e-6; left = until - arena_.world.GetClock().Time())
            arena_.world.Step(static_cast<float>(std::min(left, static_cast<double>(kFrame))));
    }
    /// Loads, plays `run` and completes (or dies), with one objective.
    void Play(const RunPlan& run) {
        // Load comes first because it starts the run's time, and Spawn must precede Complete
        // because a completion without a spawned objective is ignored.
        Load();
        Spawn();
        if (run.damageDealt > 0.0f)
            Hit(*arena_.Crates().front().Get(), *arena_.Player(), run.damageDealt);
        if (run.damageTaken > 0.0f)
            Hit(*arena_.Player(), *arena_.Crates().front().Get(), run.damageTaken);
        // Time counts from LevelLoaded.
        Wait(run.seconds - (arena_.world.GetClock().Time() - loadedAt_));
        if (run.completed)
            Complete();
        else
            Bus().TriggerEvent(EventType::PlayerDeath);
    }
    // Asks the repository anew at each call, so a test sees what is stored at that moment.
    [[nodiscard]] std::shared_ptr<core::LevelProgress> Saved() {
        return arena_.Scope().Resolve<core::ILevelProgressRepository>()->GetLevelProgress("Run");
    }

    [[nodiscard]] core::IEventManager& Bus() { return arena_.Bus(); }
    ILevelProgressHandler& Handler() { return *handler_; }
    ScoreBoard& Board() { return *board_; }
    FightArena& Arena() { return arena_; }
    // Declared before arena_ and therefore destroyed after it: the listener can still write here
    // while the arena is being torn down.
    std::vector<std::pair<double, core::EventPayloadPtr>> victories;

private:
    // Runs inside the initialiser of arena_, so the settings are final before the arena is built.
    // It changes the constructor's own copy, and the enemy count from the plan replaces whatever
    // the caller had set.
    static FightSettings& Prepare(FightSettings& settings, const RunPlan& run, bool armed) {
        settings.enemies = run.enemyAlive ? 1 : 0;
        if (!armed) {
            settings.health = 1e6f;
            settings.playerRoundCount = 0;
        }
        return settings;
    }

    // The folder must exist before arena_ takes its path and outlast it, so it is declared first.
    testing_io::TempFolder data_;
    FightArena arena_;
    std::shared_ptr<ILevelProgressHandler> handler_;
    ScoreBoard* board_ = nullptr;
    double loadedAt_ = 0.0;
};

// `stars` is what this run earned and `starsAwarded` what the save holds afterwards. They differ
// when an earlier run did better.
struct Expected {
    RunPlan run;
    int stars;
    std::string best;
    int starsAwarded;
};

void PlayAndCheck(const Expected& c) {
    SCOPED_TRACE(c.run.seconds);
    LevelRun level(c.run);
    level.Play(c.run);
    // For a completed run the dialog's time is the best one, not the run's own: 80 s against a
    // stored "01:02" shows "01:02".
    const core::UIValues figures = level.Handler().GetLevelCompletionStats();
    EXPECT_EQ(figures.starsNo, c.stars);
    EXPECT_EQ(figures.timeNo, c.best);
    const auto saved = level.Saved();
    EXPECT_EQ(saved->bestCompletionTime, c.best);
    EXPECT_EQ(saved->starsAwarded, c.starsAwarded);
    EXPECT_EQ(saved->levelAttempts, 1);
    EXPECT_FALSE(saved->lastCompletedOn.empty());
}

TEST(LevelProgressHandlerTest, StarsComeFromTheTimeTheDamageAndTheEnemiesLeft) {
    // Against the expected 120 s, a quick clean run earns 4. Damage taken brings it to 3, lateness
    // to 2 and a living enemy to 1.
    const Expected cases[] = {
        {{.seconds = 90}, 4, "01:30", 4},
        {{.seconds = 90, .damageTaken = 5}, 3, "01:30", 3},
        {{.seconds = 130}, 2, "02:10", 2},
        {{.seconds = 90, .enemyAlive = true}, 1, "01:30", 1},
        {{.seconds = 130, .storedStars = 4}, 2, "02:10", 4},  // never fewer stars than before
    };
    for (const auto& c : cases) PlayAndCheck(c);
}

TEST(LevelProgressHandlerTest, TheBestTimeIsTheShortestCompletedRun) {
    // Seconds are rounded before they are split into minutes: 75.4 becomes 75 and "01:15", while
    // 119.6 becomes 120 and must read "02:00", not "01:60".
    const Expected cases[] = {
        {{.seconds = 75.4f}, 4, "01:15", 4},
        {{.seconds = 62, .storedBest = "01:15"}, 4, "01:02", 4},
        {{.seconds = 80, .storedBest = "01:02"}, 4, "01:02", 4},      // the shorter stays
        {{.seconds = 119.6f, .storedBest = "02:30"}, 4, "02:00", 4},  // 60 s carry
    };
    for (const auto& c : cases) PlayAndCheck(c);
}

TEST(LevelProgressHandlerTest, ADefeatEarnsNoStarsAndSetsNoBestTime) {
    const RunPlan run{.seconds = 50, .completed = false, .storedBest = "01:40", .storedStars = 3};
    LevelRun level(run);
    level.Play(run);
    const core::UIValues figures = level.Handler().GetLevelCompletionStats();
    // Longer than the four seconds a victory takes to arrive, so an empty list means none is
    // coming. The clock also moves on, which lets the second reading below show that the time
    // stays at "00:50".
    level.Wait(6.0f);
    EXPECT_TRUE(level.victories.empty());
    EXPECT_EQ(figures.starsNo, 0);
    EXPECT_EQ(figures.timeNo, "00:50") << "the dialog shows this run's time";
    const auto saved = level.Saved();
    EXPECT_EQ(saved->bestCompletionTime, "01:40");
    EXPECT_EQ(saved->starsAwarded, 3);
    EXPECT_EQ(saved->levelAttempts, 1);
    EXPECT_TRUE(saved->lastCompletedOn.empty());
    EXPECT_FALSE(saved->lastAttemptedOn.empty());
    EXPECT_EQ(level.Handler().GetLevelCompletionStats().timeNo, "00:50") << "computed once";
    EXPECT_EQ(level.Saved()->levelAttempts, 1);
}

TEST(LevelProgressHandlerTest, PointsAreDamageDealtLessDamageTakenAndTheBarNeverShowsLessThanNothing) {
    // The fraction is dropped after the subtraction, towards zero: 150.7 - 20 = 130.7 gives 130,
    // and 150.7 - 200 = -49.3 gives -49. The save and the dialog keep the negative number; the bar
    // stops at 0.
    const struct {
        float taken;
        int saved;
        int shown;
    } cases[] = {{20.0f, 130, 130}, {200.0f, -49, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        const RunPlan run{.seconds = 12, .damageDealt = 150.7f, .damageTaken = c.taken};
        LevelRun level(run);
        level.Play(run);
        EXPECT_EQ(level.Saved()->points, c.saved);
        EXPECT_EQ(level.Board().shownPoints, c.shown);
        EXPECT_EQ(level.Handler().GetLevelCompletionStats().pointsNo, static_cast<float>(c.saved));
    }
}

TEST(LevelProgressHandlerTest, TheLevelCompletesOnTheLastObjectiveAndVictoryComesFourSecondsLater) {
    LevelRun level({});
    engine::LogCapture log;
    level.Load();
    // If this were counted, the two objectives spawned next would need just one more completion,
    // and the check after the first of them would fail.
    level.Complete();  // never spawned: ignored
    EXPECT_TRUE(log.Contains("LevelProgressHandler: an objective completed that was never spawned"));
    level.Spawn();
    level.Spawn();
    EXPECT_TRUE(log.Contains("Objective Spawned : 2"));
    level.Wait(3.0f);
    level.Complete();
    level.Wait(6.0f);
    EXPECT_TRUE(level.victories.empty());
    EXPECT_EQ(level.Saved()->levelAttempts, 0);
    // The attempt is saved at the last completion itself, while the victory event follows later;
    // the count must still be 1 after it.
    const double completed = level.Arena().world.GetClock().Time();
    level.Complete();
    EXPECT_EQ(level.Saved()->levelAttempts, 1);
    level.Wait(6.0f);
    ASSERT_EQ(level.victories.size(), 1u);
    EXPECT_NEAR(level.victories.front().first - completed, 4.0, 0.26);
    EXPECT_NE(dynamic_cast<const core::LevelCompletePayload*>(level.victories.front().second.get()), nullptr);
    EXPECT_EQ(level.Saved()->levelAttempts, 1);
}

TEST(LevelProgressHandlerTest, HitsAndKillsCountForTheWieldedWeaponOnlyWhenThePlayerMadeThem) {
    FightSettings settings;
    settings.playerWeapon = "Pistol.weapon";
    settings.playerRounds = "PistolShell.ammo";
    LevelRun level({.enemyAlive = true}, settings);
    level.Load();
    auto& arena = level.Arena();
    engine::GameObject& player = *arena.Player();
    engine::GameObject& enemy = *arena.Enemies().front().Get();
    auto crate = [&](int i) -> engine::GameObject& {
        return *arena.Crates()[static_cast<std::size_t>(i)].Get();
    };
    // Hits are reported as events and the crates are broken separately below, so the damage
    // figures come from the reports and not from the 1e9.
    for (int i = 0; i < 3; ++i) level.Hit(crate(0), player, 10.5f);
    level.Hit(crate(1), player, 1.0f);
    level.Hit(crate(1), enemy, 1.0f);  // the enemy hit it last
    level.Hit(enemy, crate(2), 4.0f);  // an enemy's shot on another: nothing
    // Crate 0 was last hit by the player, crate 1 by the enemy and crate 2 by nobody, which leaves
    // one kill to count.
    for (int i = 0; i < 3; ++i) crate(i).GetComponent<core::IDamageable>()->TakeDamage(1e9f);
    arena.Step();
    const auto stats = level.Handler().GetLevelWeaponStatistics();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].PrefabName, "Pistol.weapon");
    EXPECT_EQ(stats[0].Hits, 4);
    EXPECT_EQ(stats[0].DamageDealt, 31) << "10.5 rounds to 10, three times, and 1";
    EXPECT_EQ(stats[0].Kills, 1) << "only the crate the player broke";
}

TEST(LevelProgressHandlerTest, ThePlayersRealShotsAreCountedForItsRifle) {
    LevelRun level({.enemyAlive = true}, {}, true);
    auto& arena = level.Arena();
    level.Load();
    const auto* enemy = arena.Enemies().front().Get()->GetComponent<core::IDamageable>();
    // The step limit makes a fight that never ends fail at the assertion instead of hanging the
    // test.
    for (int step = 0; step < 1500 && !enemy->IsDead(); ++step) arena.Step();
    ASSERT_TRUE(enemy->IsDead());
    const auto stats = level.Handler().GetLevelWeaponStatistics();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].PrefabName, "Rifle.weapon");
    EXPECT_GE(stats[0].Shots, stats[0].Hits);
    EXPECT_GT(stats[0].Hits, 0);
    EXPECT_GT(stats[0].DamageDealt, 0);
    // The objective is spawned and completed after the fight, because completion is what writes
    // the points to the save.
    level.Spawn();
    level.Complete();
    EXPECT_GT(level.Saved()->points, 0);
}

TEST(LevelProgressHandlerTest, ThePlayerIsSavedEveryFiveSecondsUntilTheLevelEnds) {
    LevelRun level({});
    // The test holds the repository's own object: the money written here reaches the bar after
    // loading, and the later saves show up in the same object.
    auto save = level.Arena().Scope().Resolve<core::IPlayerInventoryRepository>()->GetPlayerInventoryData();
    save->Money = 75.0f;
    level.Load();
    level.Wait(0.5f);
    auto* player = level.Arena().Player()->GetComponent<core::IDamageable>();
    EXPECT_EQ(level.Board().shownMoney, 75.0f);
    EXPECT_EQ(save->Health, player->Health());
    // Far less than the 1e6 health of an unarmed run, so the player lives and the next save has a
    // changed value to pick up.
    player->TakeDamage(1000.0f);
    level.Wait(5.0f);
    EXPECT_EQ(save->Health, player->Health());
    ASSERT_TRUE(level.Handler().GetInitialInventory().has_value());
    EXPECT_EQ(level.Handler().GetInitialInventory()->front()->PrefabName(), "Rifle.weapon");

    const float beforeDeath = save->Health;
    // The event ends the level before the health drops. The 11 s that follow would hold two
    // five-second saves, and either would overwrite the value noted above.
    level.Bus().TriggerEvent(EventType::PlayerDeath);
    player->TakeDamage(1e9f);
    level.Wait(11.0f);
    EXPECT_EQ(save->Health, beforeDeath) << "nothing is saved after the level ended";
}

}  // namespace
}  // namespace tarnwell::level
