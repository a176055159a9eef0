// The state machine in a real level: the reaction gate, the overriding rule, level end, the tick
// cadence and visibility.

#include "AiWorld.h"
#include "tests/support/SecondCadence.h"

#include <cmath>
#include <vector>

namespace actors_test {
namespace {

using S = core::BehaviouralState;

// Advance makes a single frame of any length, where Run makes many of 0.02 s. The base fixture
// raises the clock's maximum delta to 10 s; with a lower limit a 3 s frame could be cut short and
// the timing cases would be wrong.
class AISystemTest : public AiWorld {
protected:
    /// One frame of exactly `seconds` (outside a fixed step the clock reads frame time).
    void Advance(double seconds) { world.Step(static_cast<float>(seconds)); }
};

// A plain request needs more than the reaction time: after 3.0 s it is refused, after 3.02 s it is
// accepted. An overriding one passes at 0.1 s and even with no time gone by.
TEST_F(AISystemTest, ReactionTimeGatesRequestsUnlessOverriding) {
    struct Case {
        double after;
        bool overriding;
        bool accepted;
    };
    // The grunt's reaction time is 0.5 s; the plain enemy has none configured and waits 3 s.
    const Case cases[] = {{3.0, false, false}, {3.02, false, true}, {0.1, true, true}, {0.0, true, true}};
    Level();
    for (const Case& c : cases) {
        auto& ai = Enemy("Plain.Enemy", {0, 0, 0}, false);
        // Puts creation and SetBehaviour at different times. In the first case 3.25 s have passed
        // since creation but 3.0 s since SetBehaviour, and the refusal shows that the wait counts
        // from the latter.
        Advance(0.25);
        ai.SetBehaviour(S::Idle);
        ASSERT_FLOAT_EQ(ai.ReactionTime(), 3.0f);
        Advance(c.after);
        ai.OnBehaviouralChange(S::ByStanding, c.overriding);
        EXPECT_EQ(ai.CurrentState(), c.accepted ? S::ByStanding : S::Idle)
            << c.after << " s, overriding " << c.overriding;
        world.Destroy(ai.Owner());
        Advance(0.01);
    }
}

// CurrentState and the running behaviour can disagree, so code that needs to know what a fresh
// character is doing should ask the behaviour. The starting behaviour raises no change event.
TEST_F(AISystemTest, FreshCharacterWandersAsUnsuspectingWhileItsStateReadsAlert) {
    Level();
    auto& ai = Enemy("Grunt.Enemy", {0, 0, 0});
    Run(0.1f);
    EXPECT_EQ(ai.CurrentState(), S::Alert);
    EXPECT_TRUE(ai.IsThreat());
    ASSERT_NE(ai.GetCurrentBehaviour(), nullptr);
    EXPECT_EQ(ai.GetCurrentBehaviour()->GetBehaviouralStateType(), S::Unsuspecting);
    EXPECT_TRUE(changes.empty());
}

// Both calls come with no time between them, well inside the 0.5 s gate, and each is announced;
// listeners have to cope with repeats.
TEST_F(AISystemTest, SetBehaviourIgnoresTheGateAndAnnouncesEvenTheSameState) {
    Level();
    auto& ai = Enemy("Grunt.Enemy", {0, 0, 0});
    Run(0.1f);
    ai.SetBehaviour(S::Idle);
    ai.SetBehaviour(S::Idle);
    EXPECT_EQ(changes, (std::vector<S>{S::Idle, S::Idle}));
    EXPECT_EQ(ai.GetCurrentBehaviour()->GetBehaviouralStateType(), S::Idle);
}

TEST_F(AISystemTest, LevelEndTurnsEveryoneObliviousForGood) {
    Level();
    auto& a = Enemy("Grunt.Enemy", {0, 0, 0});
    auto& b = Enemy("Grunt.Enemy", {5, 0, 0});
    Run(0.1f);
    a.SetBehaviour(S::Attacking);
    bus->TriggerEvent(core::EventType::LevelComplete);
    // Nothing but the event touched b, so the change reaches characters through the bus, whatever
    // state they were in.
    for (auto* ai : {&a, &b}) {
        EXPECT_EQ(ai->CurrentState(), S::Oblivious);
        EXPECT_TRUE(ai->GetCurrentBehaviour()->IsOverriding());
        EXPECT_FALSE(ai->IsThreat());
    }
    // Outlasts the reaction time, so the refusals below come from the end of the level and not
    // from the gate. Even an overriding request fails, while a direct SetBehaviour still gets
    // through.
    Run(4.0f);
    a.OnBehaviouralChange(S::Alert, false);
    a.OnBehaviouralChange(S::Alert, true);
    EXPECT_EQ(a.CurrentState(), S::Oblivious);
    a.SetBehaviour(S::Alert);
    EXPECT_EQ(a.CurrentState(), S::Alert);
}

// Each pass uses a new enemy, because one that has seen the game end would pass the second check
// without its event.
TEST_F(AISystemTest, PlayerDeathAndFailureEndTheGameToo) {
    for (const auto type : {core::EventType::PlayerDeath, core::EventType::LevelFailed}) {
        Level();
        auto& ai = Enemy("Grunt.Enemy", {0, 0, 0});
        Run(0.1f);
        bus->TriggerEvent(type);
        EXPECT_EQ(ai.CurrentState(), S::Oblivious);
        EXPECT_TRUE(ai.IsGameOver());
        world.Destroy(ai.Owner());
        Run(0.1f);
    }
}

TEST_F(AISystemTest, AnOverridingBehaviourIsNotReplacedAndTheRefusedOneLeavesNoTrace) {
    Level();
    auto& ai = Enemy("Grunt.Enemy", {0, 0, 0});
    Run(0.1f);
    ai.OnBehaviouralChange(S::Oblivious, true);
    auto& agent = AgentOf(ai);
    // A marker value that neither pace uses: the Oblivious tick brings it to 0, while a chase
    // would set 4.
    agent.speed = 0.25f;
    gestures.clear();
    // Longer than the 0.5 s reaction time, so it is the overriding behaviour that refuses the
    // request.
    Run(1.0f);
    ai.OnBehaviouralChange(S::Alert, false);
    EXPECT_EQ(ai.CurrentState(), S::Oblivious);
    EXPECT_FLOAT_EQ(agent.speed, 0.0f) << "the Oblivious pace stays; the refused chase never set its own";
    EXPECT_TRUE(gestures.empty());
}

// Two characters in the same state must not share one wanderer. The player is then placed about
// 1.4 m from a and 3.2 m from b, close enough to be noticed if the fallback could ask for a
// change.
TEST_F(AISystemTest, StatesWithoutAClassGetTheirOwnWandererThatNeverAsks) {
    Level();
    auto& a = Enemy("Grunt.Enemy", {0, 0, 0});
    auto& b = Enemy("Grunt.Enemy", {4, 0, 0});
    Run(0.1f);
    a.SetBehaviour(S::Raging);
    b.SetBehaviour(S::Raging);
    const auto ra = a.GetCurrentBehaviour();
    const auto rb = b.GetCurrentBehaviour();
    EXPECT_NE(ra, rb);
    EXPECT_EQ(ra->GetBehaviouralStateType(), S::Unsuspecting);
    Player({1, 0, 1});
    Run(3.0f);
    EXPECT_EQ(a.CurrentState(), S::Raging) << "no callback: the player next to it changes nothing";
    EXPECT_EQ(b.CurrentState(), S::Raging);
}

// The limits for Alert lie around 100 of 200, so a gesture that played each time or not at all
// would fail. Unsuspecting has no gesture configured and stays silent.
TEST_F(AISystemTest, GesturesFollowTheChance) {
    Level();
    auto& ai = Enemy("Grunt.Enemy", {0, 0, 0});
    Run(0.1f);
    for (int i = 0; i < 5; ++i) ai.SetBehaviour(S::ByStanding);
    EXPECT_EQ(gestures.size(), 5u) << "a chance of 1 plays every time";
    gestures.clear();
    for (int i = 0; i < 200; ++i) ai.SetBehaviour(S::Alert);
    EXPECT_GT(gestures.size(), 60u);
    EXPECT_LT(gestures.size(), 140u);
    gestures.clear();
    for (int i = 0; i < 20; ++i) ai.SetBehaviour(S::Unsuspecting);
    EXPECT_TRUE(gestures.empty());
}

TEST_F(AISystemTest, TickRunsOnTheFirstStepOfEachSecondAndThroughItsSecondHalf) {
    Level();
    auto& ai = Enemy("Grunt.Enemy", {0, 0, 0});
    auto& movable = *ai.Owner().GetComponent<actors::Movable>();
    // Wraps the driver already in place, so the agent still walks while its moves are counted.
    auto counting = std::make_shared<CountingDriver>(movable.MoveDriver());
    movable.SetMoveDriver(counting);
    std::vector<long> centis;
    // The small margin keeps rounding in the summed frame times from adding a step at 2.3 s.
    while (world.GetClock().Time() < 2.3 - 1e-4) {
        const int before = counting->moves;
        world.Step(kFrame);
        // Times are kept as whole hundredths, 1.5 s as 150, so that they compare exactly.
        if (counting->moves != before)
            centis.push_back(std::lround(world.GetClock().Time() * 100.0));
    }
    // Once on the first step of each second, then from half past; never on the step after a
    // whole second, which the clock reads a hair below it.
    EXPECT_EQ(centis, tarnwell_testing::SecondCadence(50, 230));
}

// Composed by hand because Enemy() adds a Movable. One frame of 0.1 s covers five fixed steps of
// 0.02 s, and each logs once.
TEST_F(AISystemTest, WithoutMovableEveryStepLogs) {
    Level();
    auto& o = world.CreateGameObject("Grunt.Enemy");
    o.AddComponent<engine::NavMeshAgent>();
    o.AddComponent<actors::AISystem>(factory, bus, configs);
    o.AddComponent<actors::AiInputController>();
    world.Step(0.1f);
    EXPECT_EQ(log.Count("Movable not found"), 5u);
}

TEST_F(AISystemTest, AnUnseenCharacterGetsNoTarget) {
    Level();
    auto& player = Player({2, 0, 0});
    auto& ai = Enemy("Grunt.Enemy", {0, 0, 0});
    Run(0.1f);
    ASSERT_TRUE(ai.IsVisible());
    // Turns the camera away from the fight. The player is 2 m off, within both alert and attack
    // range, so being unseen is what holds the enemy back.
    world.FindWithTag("MainCamera")->GetTransform().SetEulerAngles({-45, 180, 0});
    Run(0.1f);
    EXPECT_FALSE(ai.IsVisible());
    EXPECT_FALSE(ai.GetCurrentBehaviour()->IsVisible());
    Run(3.0f);
    EXPECT_EQ(ai.GetCurrentBehaviour()->GetBehaviouralStateType(), S::Unsuspecting) << "it never noticed";
    world.FindWithTag("MainCamera")->GetTransform().SetEulerAngles({45, 0, 0});
    // The enemy has wandered meanwhile, so the player is put next to it again, within the attack
    // range of 5 m.
    player.GetTransform().SetPosition(ai.GetTransform().Position() + glm::vec3(2, 0, 0));
    Run(0.1f);
    EXPECT_TRUE(log.Contains("Visible"));
    EXPECT_TRUE(RunUntil([&] { return ai.CurrentState() == S::Attacking; }, 3.0f));
}

}  // namespace
}  // namespace actors_test
