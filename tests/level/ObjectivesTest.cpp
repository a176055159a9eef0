// The story's objectives in the real "Level" scene, made by the game's composers from the
// content's objective templates: the dependency chain, completion by talk or by death, the state
// kept between visits with its rewards, the follow-up characters; and the plain and composite
// objectives in a fight arena.

#include "actors/UnitActor.h"
#include "composers/ObjectComposers.h"
#include "core/config/CleanName.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/actors/IInteractive.h"
#include "core/contracts/actors/IMovable.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/events/EventManager.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/LevelCompletePayload.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/levels/IObjective.h"
#include "core/levels/InteractiveObjectiveStatus.h"
#include "core/levels/ObjectiveSettings.h"
#include "core/prefabs/AttachInjected.h"
#include "core/scene/ISceneManager.h"
#include "core/settings/ColliderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "level/CompositeLevelObjective.h"
#include "level/InteractiveObjective.h"
#include "level/Objective.h"
#include "tests/level/LevelRun.h"
#include "tests/support/FightArena.h"
#include "ui/UiElementBase.h"
#include "ui/dialogs/MessageDialogContentStrategy.h"
#include "ui/dialogs/ModalDialogController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::level {
namespace {

using core::EventType;
using tarnwell_testing::EmptyLevel;
using tarnwell_testing::LevelRun;

/// A story level of the given objective templates around the player.
class StoryRun {
public:
    // One name serves three purposes: the level is saved under it, opened by it, and Save writes
    // its progress under it, so the progress belongs to the level that Open loads.
    static constexpr const char* kLevel = "Story";

    // The floor covers rows and columns 8 to 20, 13 by 13 cells with the player in the middle at
    // (14, 14). Objectives stand in row 18 at columns 10, 14 and 18, so three fit on the floor. A
    // fourth would land at column 22, beside it.
    explicit StoryRun(const std::vector<std::string>& objectives) {
        auto level = EmptyLevel(kLevel);
        for (int r = 8; r <= 20; ++r)
            for (int c = 8; c <= 20; ++c) level->Map().At(r, c) = "Default.terrain";
        level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
        int column = 10;
        for (const auto& objective : objectives) {
            level->Objectives().At(18, column) = objective;
            column += 4;
        }
        // Open asks the repository for the level by name and zone, so it has to be written before
        // the first visit. The zone "Tests" comes from EmptyLevel.
        run.Save(*level);
        // One subscription serves all visits, because the bus comes from the application's scope
        // and not from the scene's. The closures keep `this`, so a StoryRun must stay where it was
        // constructed.
        for (auto kind : {EventType::ObjectiveSpawned, EventType::ObjectiveComplete})
            run.bus->StartListening(
                kind, core::EventListener::FromClosure([this, kind](const core::EventPayloadPtr&) {
                    ++(kind == EventType::ObjectiveSpawned ? spawned : completed);
                }));
    }

    // Plays one visit to the level and may be called again for the next. False means that
    // LevelLoaded did not come within LevelRun's default of 600 frames.
    bool Open() {
        // Reset ahead of the loading, so that the counts cover this visit alone, including what is
        // raised before LevelLoaded.
        spawned = completed = 0;
        const bool opened = run.Open(kLevel, "Tests");
        // The log is kept for the whole run, so a later visit also sees errors logged since the
        // previous check. ADD_FAILURE marks the test failed but lets it go on, and all the
        // unexpected errors are listed.
        for (const auto* line : run.Errors()) {
            // A level played the first time has no progress yet.
            if (line->text != "Error: Level Progress save file not found")
                ADD_FAILURE() << line->text;
        }
        // The objectives' start tasks take a frame; their characters come the frame after.
        run.test.Steps(3);
        return opened;
    }
    /// The objective of that identifier.
    InteractiveObjective& Get(const std::string& id) const {
        // Searches the scene as it is now. Opening the level again loads the scene again, so a
        // reference from an earlier visit must be replaced by a new call.
        for (auto* objective : run.test.world.FindObjectsOfType<InteractiveObjective>()) {
            if (objective->Id() == id)
                return *objective;
        }
        // A reference cannot express "not found", so a wrong identifier ends the test here;
        // googletest reports the exception as a failure.
        throw std::runtime_error("no objective " + id);
    }
    // Records one objective as completed by talk or by death, with a chosen time for its last
    // reward. The progress goes out as a SaveLevelProgress event, the way a running level saves
    // it, and takes effect in the tests at the next Open.
    void Save(const std::string& id, core::ObjectiveType how, core::DateTime lastRewarded) {
        auto progress = std::make_shared<core::LevelProgress>();
        progress->Name = kLevel;
        progress->lastCompletedOn = core::LevelProgress::DateText(core::DateTime::UtcNow());
        auto status = std::make_shared<core::InteractiveObjectiveStatus>();
        status->SetIsComplete(true);
        status->SetObjectiveCompletionType(how);
        status->SetLastRewarded(lastRewarded);
        // emplace() creates an empty map and returns it, so the progress holds this objective and
        // no other.
        progress->Objectives.emplace()[id] = status;
        run.bus->TriggerEvent(EventType::SaveLevelProgress,
                              std::make_shared<const core::LevelProgressPayload>(progress));
    }
    /// Living characters made from the template.
    [[nodiscard]] int Alive(const std::string& name) const {
        // The clean name is compared, so that an instance is recognised by its template's name
        // whatever its object is called in the scene. A dead character may still be in the scene,
        // hence the second condition.
        int count = 0;
        for (auto* actor : run.test.world.FindObjectsOfType<actors::UnitActor>())
            count += core::GetCleanName(&actor->Owner()) == name && !actor->IsDead() ? 1 : 0;
        return count;
    }
    void Seconds(float seconds) { run.test.Seconds(seconds); }

    LevelRun run;
    int spawned = 0;
    int completed = 0;
};

/// Turns the character hostile, as a dialog choice does, and kills it once it can be hit.
void Fight(engine::GameObject& character, StoryRun& story) {
    // The character has to be made hostile first: until then a hit may be refused, which the loop
    // below allows for.
    character.GetComponent<core::IInteractive>()->ChangeBehaviouralState(core::BehaviouralState::Alert);
    auto* damageable = character.GetComponent<core::IDamageable>();
    // TakeDamage returns false while the hit does not count, and only then does a frame pass
    // before the next try. After 300 refusals the loop gives up and the assertion at the end
    // fails. The damage is far beyond what a character can survive, so one accepted hit is enough.
    for (int i = 0; i < 300 && !damageable->TakeDamage(1e9f); ++i) story.run.test.Steps(1);
    // One more frame lets the objective and others react to the death before the caller looks at
    // them.
    story.run.test.Steps(1);
    // An ASSERT leaves this function only; the calling test carries on, which is why callers check
    // the objective's state themselves.
    ASSERT_TRUE(damageable->IsDead());
}

// Kane's objective, "Objective2", depends on Cop's, "Objective1". The test looks before the
// conversation, right after it and one frame later, to pin down when the gate opens.
TEST(ObjectivesTest, KaneComesInTheFrameAfterCopsConversationConcludes) {
    StoryRun story({"Cop.objective", "Kane.objective"});
    ASSERT_TRUE(story.Open());
    InteractiveObjective& cop = story.Get("Objective1");
    InteractiveObjective& kane = story.Get("Objective2");
    // Both count for the level at once; only Cop is there.
    EXPECT_EQ(story.spawned, 2);
    ASSERT_NE(cop.SpawnedObject(), nullptr);
    EXPECT_EQ(core::GetCleanName(cop.SpawnedObject()), "Cop.unitActor");
    EXPECT_EQ(kane.SpawnedObject(), nullptr);
    EXPECT_FALSE(kane.IsActive());

    // Ends the conversation directly, without a dialog. No frame is stepped before the next
    // checks, so the completion and its event must come within this call, while Kane must still be
    // missing.
    cop.SpawnedObject()->GetComponent<core::IInteractive>()->ConcludeInteraction();
    EXPECT_TRUE(cop.IsComplete());
    EXPECT_EQ(cop.InteractiveObjectiveStatus()->ObjectiveCompletionType(), core::ObjectiveType::Interact);
    EXPECT_EQ(story.completed, 1);
    EXPECT_EQ(kane.SpawnedObject(), nullptr);
    story.run.test.Steps(1);
    ASSERT_NE(kane.SpawnedObject(), nullptr);
    EXPECT_EQ(core::GetCleanName(kane.SpawnedObject()), "Kane.unitActor");
    // A second conclusion of Cop's conversation completes nothing more.
    cop.SpawnedObject()->GetComponent<core::IInteractive>()->ConcludeInteraction();
    EXPECT_EQ(story.completed, 1);
}

// Cop's objective is not placed in this level, so nothing records "Objective1" as open or done.
// Kane must then come at once instead of waiting for a completion that cannot happen.
TEST(ObjectivesTest, ADependencyNobodyRecordedHoldsNothingBack) {
    StoryRun story({"Kane.objective"});
    ASSERT_TRUE(story.Open());
    EXPECT_NE(story.Get("Objective2").SpawnedObject(), nullptr);
}

TEST(ObjectivesTest, ADestroyObjectiveConcludedByTalkCompletesAsTalkAndBringsNoDroids) {
    StoryRun story({"Flyn.objective"});
    ASSERT_TRUE(story.Open());
    InteractiveObjective& flyn = story.Get("Objective5");
    ASSERT_NE(flyn.SpawnedObject(), nullptr);
    // The character is kept by reference because it is needed again after the objective is
    // complete: it stays in the scene and is killed below.
    engine::GameObject& character = *flyn.SpawnedObject();
    character.GetComponent<core::IInteractive>()->ConcludeInteraction();
    ASSERT_TRUE(flyn.IsComplete());
    EXPECT_EQ(flyn.InteractiveObjectiveStatus()->ObjectiveCompletionType(), core::ObjectiveType::Interact);
    // Its droids come after a death only; its death now changes nothing.
    Fight(character, story);
    // Seven seconds is longer than the five-second droid period, so a droid set off by this death
    // would be there by now.
    story.Seconds(7.0f);
    EXPECT_EQ(flyn.InteractiveObjectiveStatus()->ObjectiveCompletionType(), core::ObjectiveType::Interact);
    EXPECT_EQ(story.Alive("Droid.unitActor"), 0);
    // The talk raised the one completion; the later death must not raise a second.
    EXPECT_EQ(story.completed, 1);
}

TEST(ObjectivesTest, AfterFlynsDeathADroidComesEveryFiveSecondsUpToThree) {
    StoryRun story({"Flyn.objective"});
    ASSERT_TRUE(story.Open());
    InteractiveObjective& flyn = story.Get("Objective5");
    ASSERT_NE(flyn.SpawnedObject(), nullptr);
    Fight(*flyn.SpawnedObject(), story);
    ASSERT_TRUE(flyn.IsComplete());
    EXPECT_EQ(flyn.InteractiveObjectiveStatus()->ObjectiveCompletionType(), core::ObjectiveType::Destroy);
    // The first comes within one period of the frame clock; the next ones a period apart.
    for (int i = 0; i < 400 && story.Alive("Droid.unitActor") == 0; ++i) story.run.test.Steps(1);
    EXPECT_EQ(story.Alive("Droid.unitActor"), 1);
    // Measured from the first droid: after 4.5 s the second is not yet due, and the further 1.0 s
    // makes 5.5 s, past the five-second mark. The two checks together bracket the period.
    story.Seconds(4.5f);
    EXPECT_EQ(story.Alive("Droid.unitActor"), 1);
    story.Seconds(1.0f);
    EXPECT_EQ(story.Alive("Droid.unitActor"), 2);
    // By now 21.5 s have passed since the first droid. Without a limit they would have come at 0,
    // 5, 10, 15 and 20 s, five in all, so a count of three shows the limit and not merely a lack
    // of time.
    story.Seconds(16.0f);
    EXPECT_EQ(story.Alive("Droid.unitActor"), 3);
    EXPECT_EQ(flyn.ConsequenceCount(), 3u);
}

TEST(ObjectivesTest, ACompletedObjectiveBringsNoCharacterAndItsRewardsKeepTheirIntervalAcrossVisits) {
    // Kane's reward may come again 15 minutes (of the calendar) after the last one.
    constexpr std::int64_t kInterval = 15LL * 60 * 10'000'000;
    // Ticks run at ten million a second, so the 15 minutes above are 9,000,000,000 ticks. That
    // does not fit 32 bits, hence the 64-bit type and the LL in the product.
    constexpr std::int64_t kSecond = 10'000'000;
    StoryRun story({"Kane.objective"});
    // Calls LevelRun's own Open, which only brings the level up: no counters are reset, no errors
    // are checked and no extra frames are stepped. The visits that are examined go through
    // StoryRun::Open.
    ASSERT_TRUE(story.run.Open(StoryRun::kLevel, "Tests"));
    const auto now = [] { return core::DateTime::UtcNow().Ticks(); };
    // The last reward is dated 901 s back, one second more than the interval, so a reward is due
    // on the next visit.
    story.Save("Objective2", core::ObjectiveType::Interact, core::DateTime(now() - kInterval - kSecond));

    ASSERT_TRUE(story.Open());
    InteractiveObjective& kane = story.Get("Objective2");
    EXPECT_EQ(kane.SpawnedObject(), nullptr);
    // An objective that is already complete does not announce itself as spawned, so it does not
    // count for the level again.
    EXPECT_EQ(story.spawned, 0);
    EXPECT_EQ(story.Alive("Kane.unitActor"), 0);
    ASSERT_NE(kane.CurrentReward(), nullptr);
    const std::int64_t rewarded = kane.InteractiveObjectiveStatus()->LastRewarded().Ticks();
    // The saved time was 901 s old, so a time within the last minute proves that the new reward
    // was stamped. The minute leaves room for a slow run.
    EXPECT_GT(rewarded, now() - 60 * kSecond);

    // The next visit comes within the interval: no reward, and the saved time stays.
    ASSERT_TRUE(story.Open());
    InteractiveObjective& again = story.Get("Objective2");
    EXPECT_EQ(again.CurrentReward(), nullptr);
    // The ticks are compared exactly: the time must survive saving and loading without rounding,
    // and a visit without a reward must not move it.
    EXPECT_EQ(again.InteractiveObjectiveStatus()->LastRewarded().Ticks(), rewarded);

    // Once the interval since that reward has passed, the next visit brings one at once.
    story.Save("Objective2", core::ObjectiveType::Interact, core::DateTime(rewarded - kInterval - kSecond));
    ASSERT_TRUE(story.Open());
    EXPECT_NE(story.Get("Objective2").CurrentReward(), nullptr);
}

// The party is tied to the first change to Attacking, not to each one. The counts of one Hectar
// and one Ray after two attacks show it, since a second party would make them two.
TEST(ObjectivesTest, TyphonsPartyComesOnceWhenHeFirstAttacksAndItsMembersCompleteNothing) {
    StoryRun story({"Typhon.objective"});
    ASSERT_TRUE(story.Open());
    InteractiveObjective& typhon = story.Get("Objective7");
    ASSERT_NE(typhon.SpawnedObject(), nullptr);
    auto* interactive = typhon.SpawnedObject()->GetComponent<core::IInteractive>();
    // He turns to attack, calms down and attacks again: his two companions come the first time only.
    for (auto state : {core::BehaviouralState::Attacking, core::BehaviouralState::Alert,
                       core::BehaviouralState::Attacking}) {
        interactive->ChangeBehaviouralState(state);
        // Half a second after each change gives companions time to appear, so an unwanted second
        // party would be there when they are counted.
        story.Seconds(0.5f);
    }
    EXPECT_EQ(story.Alive("Hectar.unitActor"), 1);
    EXPECT_EQ(story.Alive("Ray.unitActor"), 1);
    for (auto* actor : story.run.test.world.FindObjectsOfType<actors::UnitActor>()) {
        if (core::GetCleanName(&actor->Owner()) == "Hectar.unitActor")
            actor->TakeDamage(1e9f);
    }
    story.Seconds(0.5f);
    EXPECT_EQ(story.Alive("Hectar.unitActor"), 0);
    // A companion's death must not be taken for Typhon's own, or the objective would complete
    // while he still stands.
    EXPECT_FALSE(typhon.IsComplete());
    EXPECT_EQ(story.completed, 0);
}

TEST(ObjectivesTest, AWaitingObjectiveListensForCompletionsOnceHoweverOftenItIsHeldBack) {
    StoryRun story({"Cop.objective", "Kane.objective", "Flyn.objective"});
    ASSERT_TRUE(story.Open());
    InteractiveObjective& cop = story.Get("Objective1");
    InteractiveObjective& kane = story.Get("Objective2");
    InteractiveObjective& flyn = story.Get("Objective5");
    // ListenerCount belongs to the concrete EventManager, not to the interface through which
    // LevelRun holds the bus.
    auto* bus = dynamic_cast<core::EventManager*>(story.run.bus.get());
    ASSERT_NE(bus, nullptr);
    // Taken when Kane is already waiting for Cop, so his listener is in this number. A gate that
    // subscribed again on being held back would raise it.
    const std::size_t listening = bus->ListenerCount(EventType::ObjectiveComplete);
    // Flyn's completion sends Kane's gate round again while Cop is not done: still one listener.
    ASSERT_NE(flyn.SpawnedObject(), nullptr);
    flyn.SpawnedObject()->GetComponent<core::IInteractive>()->ConcludeInteraction();
    ASSERT_TRUE(flyn.IsComplete());
    story.run.test.Steps(2);
    EXPECT_EQ(kane.SpawnedObject(), nullptr);
    EXPECT_EQ(bus->ListenerCount(EventType::ObjectiveComplete), listening);
    cop.SpawnedObject()->GetComponent<core::IInteractive>()->ConcludeInteraction();
    story.run.test.Steps(2);
    // Exactly one Kane: a leftover second listener could bring him twice.
    EXPECT_EQ(story.Alive("Kane.unitActor"), 1);
}

// ----- the plain and the composite objective -----------------------------------------------------

class Arena {
public:
    // Builds a fight arena without enemies around the given configurations and counts objective
    // events as StoryRun does. The listeners are in place before a test creates its objective, so
    // that one's announcement is counted too.
    explicit Arena(tarnwell_testing::Configurations configs)
        : arena(data.Path(), Settings(std::move(configs))) {
        arena.world.AppScope().Resolve<core::ISceneManager>()->SceneContext()->CurrentLevel()->SetLevelName(
            "Arena");
        for (auto kind : {EventType::ObjectiveSpawned, EventType::ObjectiveComplete})
            arena.Bus().StartListening(
                kind, core::EventListener::FromClosure([this, kind](const core::EventPayloadPtr&) {
                    ++(kind == EventType::ObjectiveSpawned ? spawned : completed);
                }));
    }
    // Static because it runs in the initializer list, before `arena` exists.
    static tarnwell_testing::FightSettings Settings(tarnwell_testing::Configurations configs) {
        tarnwell_testing::FightSettings settings;
        settings.enemies = 0;
        settings.configurations = std::move(configs);
        return settings;
    }
    // Must stay declared ahead of `arena`: members are built in this order, and the arena's
    // constructor takes this folder's path. In the reverse order of destruction the folder also
    // outlives the arena.
    testing_io::TempFolder data;
    tarnwell_testing::FightArena arena;
    int spawned = 0;
    int completed = 0;
};

std::shared_ptr<tarnwell_testing::TestConfig> EndPoint() {
    core::ColliderSettings box;
    box.Size = {2.0f, 2.0f, 2.0f};
    // The configuration carries the same name as the object the test creates, which ties the two
    // together.
    auto config = std::make_shared<tarnwell_testing::TestConfig>("Finish.objective");
    config->Set(core::Config::ColliderSettings, box);
    return config;
}

TEST(ObjectivesTest, TheEndPointCompletesOnceAndStopsThePlayerEveryTime) {
    Arena test({EndPoint()});
    engine::GameObject& end = test.arena.world.CreateGameObject("Finish.objective");
    end.GetTransform().SetPosition({6.0f, 1.0f, 0.0f});
    // With only collider settings the object becomes a plain Objective. The reward test further
    // down adds objective settings and gets an InteractiveObjective from the same call.
    core::AsObjective(end, test.arena.Scope());
    test.arena.Step();
    ASSERT_NE(end.GetComponent<Objective>(), nullptr);
    EXPECT_EQ(test.spawned, 1);
    engine::GameObject& player = *test.arena.Player();
    // Each visit puts the player into the end point, checks that he is stopped, allows him to move
    // again and takes him 12 units away. Without restoring CanMove, the second check would pass on
    // the first visit's stop.
    for (int visit = 0; visit < 2; ++visit) {
        player.GetTransform().SetPosition({6.0f, 0.5f, 0.0f});
        // Several steps give the physics time to notice that the player has arrived; the same
        // holds for leaving below.
        for (int i = 0; i < 5; ++i) test.arena.Step();
        EXPECT_FALSE(player.GetComponent<core::IMovable>()->CanMove());
        player.GetComponent<core::IMovable>()->SetCanMove(true);
        player.GetTransform().SetPosition({-6.0f, 0.5f, 0.0f});
        for (int i = 0; i < 5; ++i) test.arena.Step();
    }
    EXPECT_EQ(test.completed, 1);
}

TEST(ObjectivesTest, ARewardWithoutIntervalComesBackEachFrameButIsSavedAtMostOnceASecond) {
    // Kane's objective, its reward due again at once.
    core::InteractiveObjectiveSettings settings;
    settings.InteractivePrefabName = "Kane.unitActor";
    settings.Id = "Instant";
    settings.ObjectiveType = core::ObjectiveType::Interact;
    // An interval of zero seconds makes the next reward due as soon as the last one is gone, which
    // is the hardest case for the limit on saving.
    settings.CompletionRewardPrefabs =
        std::map<std::string, std::chrono::seconds>{{"SmallHealthPack.resource", std::chrono::seconds(0)}};
    core::ColliderSettings box;
    box.Size = {1.0f, 1.0f, 1.0f};
    auto config = std::make_shared<tarnwell_testing::TestConfig>("Instant.objective");
    config->Set(core::Config::ColliderSettings, box)
        .Set(core::Config::ObjectiveSettings, std::move(settings));
    Arena test({config});
    engine::GameObject& marker = test.arena.world.CreateGameObject("Instant.objective");
    marker.GetTransform().SetPosition({4.0f, 0.0f, -20.0f});
    core::AsObjective(marker, test.arena.Scope());
    for (int i = 0; i < 5; ++i) test.arena.Step();
    auto* objective = marker.GetComponent<InteractiveObjective>();
    ASSERT_NE(objective, nullptr);
    ASSERT_NE(objective->SpawnedObject(), nullptr);
    objective->SpawnedObject()->GetComponent<core::IInteractive>()->ConcludeInteraction();
    ASSERT_TRUE(objective->IsComplete());

    // The listeners are added after the completion, so whatever that raised immediately is not
    // counted, only what the frames below bring.
    int saves = 0, rewards = 0;
    test.arena.Bus().StartListening(
        EventType::SaveLevelProgress,
        core::EventListener::FromClosure([&](const core::EventPayloadPtr&) { ++saves; }));
    test.arena.Bus().StartListening(
        EventType::ObjectiveRewardSpawned,
        core::EventListener::FromClosure([&](const core::EventPayloadPtr&) { ++rewards; }));
    // The player picks up every reward the frame it lies there, for three seconds.
    const int frames = static_cast<int>(3.0f / tarnwell_testing::FightArena::kStep);
    for (int i = 0; i < frames; ++i) {
        test.arena.Step();
        // Destroying the reward stands for picking it up and makes room for the next. Right after
        // a pick-up there may be none, hence the test for null.
        if (engine::GameObject* reward = objective->CurrentReward())
            test.arena.world.Destroy(*reward);
    }
    // Half the frames is enough, which allows for a cycle of two frames: one in which the reward
    // is taken and one in which the next appears.
    EXPECT_GE(rewards, frames / 2);
    // At one save a second, three seconds give about three. The range from 2 to 4 allows for where
    // the first and last saves fall.
    EXPECT_GE(saves, 2);
    EXPECT_LE(saves, 4);
}

/// Stands for an objective component with an identifier.
class Named final : public engine::Component, public core::IObjective {
public:
    explicit Named(std::string id) : id_(std::move(id)) {}
    // Fixed answers: the cases differ only in the identifiers raised.
    [[nodiscard]] bool IsComplete() const override { return true; }
    [[nodiscard]] bool IsFailed() const override { return false; }
    [[nodiscard]] const std::string& Id() const override { return id_; }

private:
    std::string id_;
};

// Each case raises completions one by one and notes after which of them the composite itself
// completes, counted from 1.
TEST(ObjectivesTest, TheCompositeCompletesOnceWhenItsListedObjectivesHave) {
    struct Case {
        std::vector<std::string> listed;
        std::vector<std::string> completing;  // "": a completion without payload
        int completesAfter;                   // 0: never
    };
    // With nothing listed, the first completion is enough. In the second case the repeated A
    // counts once, the unlisted C and the completion without payload count for nothing, and B, the
    // fifth, finishes the list. In the third B never comes, so the result stays 0.
    const std::vector<Case> cases = {
        {{}, {"A"}, 1},
        {{"A", "B"}, {"A", "A", "C", "", "B"}, 5},
        {{"A", "B"}, {"A", "C"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completesAfter);
        core::CompositeObjectiveSettings settings;
        settings.Objectives = c.listed;
        auto config = std::make_shared<tarnwell_testing::TestConfig>("Both.objective");
        config->Set(core::Config::ObjectiveSettings, settings);
        // A new arena for each case, so that counters and listeners start afresh.
        Arena test({config});
        engine::GameObject& both = test.arena.world.CreateGameObject("Both.objective");
        core::AttachInjected<CompositeLevelObjective>(both, test.arena.Scope());
        test.arena.Step();
        EXPECT_EQ(test.spawned, 1);
        int own = 0;
        for (std::size_t i = 0; i < c.completing.size(); ++i) {
            // The arena's counter sees the completion raised here as well as the composite's own,
            // as both are ObjectiveComplete events on one bus. A difference of 1 means the
            // composite kept silent, and 2 that it completed in answer.
            const int before = test.completed;
            if (c.completing[i].empty()) {
                test.arena.Bus().TriggerEvent(EventType::ObjectiveComplete);
            } else {
                engine::GameObject& other = test.arena.world.CreateGameObject(c.completing[i]);
                other.AddComponent<Named>(c.completing[i]);
                // The payload names the object that completed; the identifier is found on its
                // IObjective component, which is why Named is attached first.
                test.arena.Bus().TriggerEvent(EventType::ObjectiveComplete,
                                              std::make_shared<const core::GameObjectEventPayload>(
                                                  &other, nullptr, std::any(), nullptr, nullptr));
            }
            // The raise itself, and the composite's own completion when it came now.
            if (test.completed - before == 2)
                own = static_cast<int>(i) + 1;
            // The composite's own completion travels over the bus it listens to. More than 2 would
            // mean that it answered itself or completed twice.
            EXPECT_LE(test.completed - before, 2);
        }
        EXPECT_EQ(own, c.completesAfter);
    }
}

// ----- the first story level, played ---------------------------------------------------------------

/// The first story level of the game, opened from its file.
bool OpenCheckpoint(LevelRun& run) {
    // This level belongs to the game's content, so nothing is saved beforehand.
    return run.Open("Checkpoint", "Outskirts");
}

TEST(StoryScenarioTest, TheFirstStoryLevelIsWonByTalkingToTheCop) {
    LevelRun run;
    int victories = 0;
    run.bus->StartListening(EventType::ShowOverlayDialog,
                            core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
                                // Other overlays may use the same event, so only a payload of the
                                // level's completion counts. The cast gives null for a different
                                // or absent payload, which adds 0.
                                victories +=
                                    dynamic_cast<const core::LevelCompletePayload*>(payload.get()) != nullptr;
                            }));
    ASSERT_TRUE(OpenCheckpoint(run));
    run.test.Steps(3);
    InteractiveObjective* cop = nullptr;
    // Keeps the last objective found, which is enough for a level with a single interactive
    // objective.
    for (auto* objective : run.test.world.FindObjectsOfType<InteractiveObjective>()) cop = objective;
    ASSERT_NE(cop, nullptr);
    ASSERT_NE(cop->SpawnedObject(), nullptr);
    // The objective's Cop stands on the floor, and no other Cop stands by it (the bystanders
    // walk the level's edge): another would be talked to for nothing.
    engine::GameObject& player = *run.Generator()->GetPlayer1();
    const glm::vec3 at = cop->SpawnedObject()->GetTransform().Position();
    EXPECT_NEAR(at.y, player.GetTransform().Position().y, 0.05f);
    int cops = 0;
    for (auto* actor : run.test.world.FindObjectsOfType<actors::UnitActor>()) {
        cops += core::GetCleanName(&actor->Owner()) == "Cop.unitActor" &&
                        glm::distance(actor->Owner().GetTransform().Position(), at) < 5.0f
                    ? 1
                    : 0;
    }
    // The objective's own Cop is at distance 0 and is counted too, so 1 means that there is no
    // other within 5 m.
    EXPECT_EQ(cops, 1);
    // The player comes within calling distance (4 m), not yet talking distance (3 m): the Cop
    // calls out in its speech bubble.
    player.GetTransform().SetPosition(at + 3.5f * glm::normalize(player.GetTransform().Position() - at));
    engine::GameObject* bubble = nullptr;
    // The search includes inactive canvases, as the bubble may exist before it is shown; it counts
    // only once it is active in the hierarchy.
    for (int i = 0; i < 600 && bubble == nullptr; ++i) {
        run.test.Steps(1);
        for (auto* canvas : cop->SpawnedObject()->GetComponentsInChildren<engine::Canvas>(true)) {
            if (canvas->Owner().Name().find("ActorDialog.UICanvas") != std::string::npos &&
                canvas->Owner().ActiveInHierarchy())
                bubble = &canvas->Owner();
        }
    }
    ASSERT_NE(bubble, nullptr) << "no speech bubble";
    EXPECT_EQ(bubble->GetComponent<engine::Canvas>()->GetRenderMode(), engine::RenderMode::WorldSpace);
    auto* line = bubble->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->GetText().empty());
    // The player taps "Talk"; the conversation opens within 3 s; the player answers "Thanks!".
    cop->SpawnedObject()->GetComponent<core::IInteractive>()->StartInteraction();
    ui::MessageDialogContentStrategy* dialog = nullptr;
    for (int i = 0; i < 250 && dialog == nullptr; ++i) {
        run.test.Steps(1);
        auto hosts = run.test.world.FindObjectsOfType<ui::ModalDialogController>();
        // Until the conversation opens there may be no dialog host, or a host without an instance,
        // so both are checked in each frame.
        engine::GameObject* shown = hosts.empty() ? nullptr : hosts.front()->Instance();
        dialog = shown != nullptr ? shown->GetComponent<ui::MessageDialogContentStrategy>() : nullptr;
    }
    ASSERT_NE(dialog, nullptr);
    ui::UiElementBase* thanks = nullptr;
    engine::GameObject* panel = dialog->CommandPannel.Get();
    for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
        auto* element = panel->Child(i).GetComponent<ui::UiElementBase>();
        // The quotation marks are part of the command's text, so they have to be in the
        // comparison.
        if (element != nullptr && element->Command()->Verb() == "\"Thanks!\"")
            thanks = element;
    }
    ASSERT_NE(thanks, nullptr);
    thanks->OnClick();
    run.test.Seconds(0.5f);
    EXPECT_TRUE(cop->IsComplete());
    // The victory overlay comes some time after the objective's completion. Waiting well beyond it
    // also lets a second one show up, which the count of exactly 1 would catch.
    run.test.Seconds(6.0f);
    EXPECT_EQ(victories, 1);
}

}  // namespace
}  // namespace tarnwell::level
