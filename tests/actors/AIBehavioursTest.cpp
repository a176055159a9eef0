// The behaviours on real agents: chase and attack ranges, the hysteresis, height, bystanders,
// the shared target, the wander step, the driver, and the whole notice-chase-fire flow.

#include "AiWorld.h"
#include "actors/ai/CombatAIBehaviours.h"
#include "actors/ai/StandingAIBehaviours.h"
#include "actors/ai/WanderingAIBehaviours.h"

namespace actors_test {
namespace {

using S = core::BehaviouralState;

/// Never finds a waypoint.
struct NoWaypoints final : core::IAIMovement {
    // An empty result sends a wandering behaviour down its path for having nowhere to go.
    std::optional<glm::vec3> GenerateWaypoint(engine::NavMeshAgent&) override { return std::nullopt; }
};

// Builds behaviours apart from the one the AI system holds, with a recorder in place of the state
// machine. Used with an enemy whose tick is off, such a behaviour updates just when the test calls
// it, so one decision can be checked at a time.
class AIBehavioursTest : public AiWorld {
protected:
    /// A behaviour of `T` on `enemy`'s agent, its requests recorded.
    template <class T>
    std::unique_ptr<T> Make(actors::AISystem& enemy, Requests& requests, S state) {
        auto made =
            std::make_unique<T>(actors::AIBehaviourServices{detection, configs, nullptr, bus, movement});
        // The callback points into `requests`, so the recorder has to outlive the behaviour. The
        // tests declare it first, which destroys it last.
        made->Initialise(AgentOf(enemy), state, requests.Callback(), false);
        return made;
    }
};

// The player is 4 m away, inside the attack range of 5 m.
TEST_F(AIBehavioursTest, AlertWithinAttackRangeRequestsAttackAndStillRunsAtTheTarget) {
    Level();
    auto& enemy = Enemy("Grunt.Enemy", {0, 0, 0}, true, false);
    auto& player = Player({4, 0, 0});
    // Makes three steps of 0.02 s, starting at 0, 0.02 and 0.04, before the behaviour is driven by
    // hand.
    Run(0.05f);
    Requests requests;
    auto alert = Make<actors::AIBehaviorAggresive>(enemy, requests, S::Alert);
    const glm::vec3 destination = alert->OnBehaviourUpdate(AgentOf(enemy), nullptr);
    EXPECT_EQ(requests.states, (std::vector<S>{S::Attacking}));
    // Asking to attack doesn't cut the chase short: the same update still returns the player's
    // position. The state changes only if the receiver of the request accepts it.
    EXPECT_EQ(destination, player.GetTransform().Position());
    // Enemy() set the speed to 2, so a value of 4 shows that the chase wrote its own pace.
    EXPECT_FLOAT_EQ(AgentOf(enemy).speed, GruntSettings().RunSpeed);
}

// The player is 8 m away and the alert radius is 7 m. The zero vector stands for having no
// destination.
TEST_F(AIBehavioursTest, AlertBeyondTheAlertRadiusGivesUpAndStands) {
    Level();
    auto& enemy = Enemy("Grunt.Enemy", {0, 0, 0}, true, false);
    Player({8, 0, 0});
    Run(0.05f);
    Requests requests;
    auto alert = Make<actors::AIBehaviorAggresive>(enemy, requests, S::Alert);
    EXPECT_EQ(alert->OnBehaviourUpdate(AgentOf(enemy), nullptr), glm::vec3(0.0f));
    EXPECT_EQ(requests.states, (std::vector<S>{S::Unsuspecting}));
}

// Attacking starts within 5 m but is given up only beyond 5.25 m, which stops the state from
// flickering at the edge. Hence 5.2 m holds and 5.3 m lets go. The target at (3, 10, 0) holds as
// well: its flat distance is 3 m, though it is 10.4 m away in space.
TEST_F(AIBehavioursTest, AttackRangeHasAQuarterMetreOfHysteresisAndIgnoresHeight) {
    struct Case {
        glm::vec3 target;
        bool stillAttacking;
    };
    const Case cases[] = {
        {{5.0f, 0, 0}, true}, {{5.2f, 0, 0}, true}, {{5.3f, 0, 0}, false}, {{3, 10, 0}, true}};
    Level();
    auto& enemy = Enemy("Grunt.Enemy", {0, 0, 0}, true, false);
    // The cases share this shooter. It starts disabled, and the 5.3 m case disables it again, so
    // the last case also shows a new behaviour enabling it once more.
    auto& shooter = enemy.Owner().CreateChild("Shooter").AddComponent<ShooterDouble>();
    auto& player = Player({5, 0, 0});
    Run(0.05f);
    for (const Case& c : cases) {
        Requests requests;
        auto attack = Make<actors::AIBehaviorAttacking>(enemy, requests, S::Attacking);
        // Each case first updates at 5 m, so that the behaviour is already attacking when the
        // target moves to the distance under test.
        player.GetTransform().SetPosition({5, 0, 0});
        EXPECT_EQ(attack->OnBehaviourUpdate(AgentOf(enemy), nullptr), glm::vec3(0.0f));
        ASSERT_TRUE(shooter.enabled);
        player.GetTransform().SetPosition(c.target);
        EXPECT_EQ(attack->OnBehaviourUpdate(AgentOf(enemy), nullptr), glm::vec3(0.0f));
        EXPECT_EQ(shooter.enabled, c.stillAttacking) << c.target.x << "," << c.target.y;
        EXPECT_EQ(requests.states.empty(), c.stillAttacking) << c.target.x << "," << c.target.y;
        // Holds for the case that gives up too: leaving the attack doesn't set the agent walking
        // by itself.
        EXPECT_TRUE(AgentOf(enemy).isStopped);
    }
}

// The flat distance is 3 m, but sqrt(9 + 100) is about 10.4 m, more than the alert radius of 7 m.
// The attack check accepts this same position, so the two distances must not be merged into one
// helper.
TEST_F(AIBehavioursTest, TheChaseDistanceCountsHeight) {
    Level();
    auto& enemy = Enemy("Grunt.Enemy", {0, 0, 0}, true, false);
    Player({3, 10, 0});
    Run(0.05f);
    Requests requests;
    auto alert = Make<actors::AIBehaviorAggresive>(enemy, requests, S::Alert);
    alert->OnBehaviourUpdate(AgentOf(enemy), nullptr);
    EXPECT_EQ(requests.states, (std::vector<S>{S::Unsuspecting})) << "10.4 m away, beyond the alert radius";
}

// The bystander is the nearer of the two, at about 1.4 m from the player against 2.2 m for the
// wanderer. Distance therefore can't explain why it is left out; its state does.
TEST_F(AIBehavioursTest, BystandersAreNeverTargetsWanderersAre) {
    Level();
    auto& bystander = Enemy("Grunt.Enemy", {0, 0, 0});
    auto& wanderer = Enemy("Grunt.Enemy", {3, 0, 0});
    Player({1, 0, 1});
    Run(0.05f);
    bystander.SetBehaviour(S::ByStanding);
    Run(3.0f);
    EXPECT_EQ(bystander.CurrentState(), S::ByStanding);
    EXPECT_FALSE(bystander.Owner().GetComponent<core::IDamageable>()->IsActiveTarget());
    EXPECT_TRUE(wanderer.Owner().GetComponent<core::IDamageable>()->IsActiveTarget());
}

// The detection service is shared by all characters and remembers the located target. The near
// enemy searches 30 m and finds the player, after which the far one gets the same answer although
// its own search covers 1 m.
TEST_F(AIBehavioursTest, AFarCharacterIsGivenThePlayerOnceANearOneFoundIt) {
    Level();
    auto& player = Player({0, 0, 0});
    auto& near = Enemy("Grunt.Enemy", {3, 0, 0}, true, false);
    auto& far = Enemy("Scout.Enemy", {20, 0, 0}, true, false);  // searches only 1 m around itself
    Run(0.05f);
    Requests requests;
    auto farWanderer = Make<actors::PassiveAIBehaviour>(far, requests, S::Unsuspecting);
    // Finding nothing here proves that the later result comes from the near enemy's search.
    EXPECT_EQ(detection->CheckForObjects(AgentOf(far), *farWanderer), glm::vec3(0.0f));
    detection->CheckForObjects(AgentOf(near),
                               *Make<actors::PassiveAIBehaviour>(near, requests, S::Unsuspecting));
    // The player stands at the origin, which the behaviours would read as no one: it is reported
    // a hair above.
    const glm::vec3 found = detection->CheckForObjects(AgentOf(far), *farWanderer);
    EXPECT_NE(found, glm::vec3(0.0f));
    EXPECT_LT(glm::distance(found, player.GetTransform().Position()), 0.01f);
    // Being given a target isn't enough to chase it: this character has the grunt's settings, with
    // an alert radius of 7 m.
    farWanderer->OnBehaviourUpdate(AgentOf(far), nullptr);
    EXPECT_TRUE(requests.states.empty()) << "20 m is beyond its own alert radius";
    // The player was set up with kNeverDestroy, so its object outlives its death and the shared
    // target still points to something that exists.
    player.Kill();
    EXPECT_EQ(detection->LocatedTarget(), &player.Owner()) << "a dead player whose object exists stays";
}

// Player a has a second collider. If colliders were counted instead of objects, a would be drawn
// two times in three, about 267 of 400, which is above the upper bound. An even choice gives about
// 200, well inside the limits.
TEST_F(AIBehavioursTest, SeveralPlayersAreChosenEvenlyAndListedOnce) {
    Level();
    auto& a = Player({1, 0, 0});
    a.Owner().AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& b = Player({-1, 0, 0});
    auto& enemy = Enemy("Grunt.Enemy", {0, 0, 0});
    Run(0.05f);
    int picksOfA = 0;
    for (int i = 0; i < 400; ++i)
        picksOfA += detection->SearchForPotentialTarget(AgentOf(enemy)) == &a.Owner();
    EXPECT_GT(picksOfA, 140);
    EXPECT_LT(picksOfA, 260);
    (void)b;
}

// The object's name selects its configuration, and the one for "Hero.PlayerUnitActor" sets no
// radius. The player nearby shows that the error isn't about a lack of targets.
TEST_F(AIBehavioursTest, WithoutRadiusTheSearchFailsWithTheConfigurationError) {
    Level();
    Player({1, 0, 0});
    auto& enemy = Enemy("Hero.PlayerUnitActor", {0, 0, 0}, false);
    Run(0.05f);
    EXPECT_ANY_THROW(detection->SearchForPotentialTarget(AgentOf(enemy)));
}

TEST_F(AIBehavioursTest, WanderingKeepsItsDestinationUntilArrivalAndWhenNoWaypointIsFound) {
    Level();
    auto& enemy = Enemy("Grunt.Enemy", {0, 0, 0}, true, false);
    Run(0.05f);
    Requests requests;
    auto wanderer = Make<actors::PassiveAIBehaviour>(enemy, requests, S::Unsuspecting);
    const glm::vec3 first = wanderer->OnBehaviourUpdate(AgentOf(enemy), nullptr);
    ASSERT_NE(first, glm::vec3(0.0f));
    EXPECT_LE(glm::length(first), 35.0f + 0.5f);
    // The tick is off, so the test has to hand the destination to the agent itself; otherwise
    // there would be no walk under way for the second update to keep.
    AgentOf(enemy).SetDestination(first);
    Run(0.1f);
    EXPECT_EQ(wanderer->OnBehaviourUpdate(AgentOf(enemy), nullptr), first);

    // This one has no earlier destination to fall back on, so the failed search yields the zero
    // vector.
    actors::PassiveAIBehaviour stuck(
        actors::AIBehaviourServices{detection, configs, nullptr, bus, std::make_shared<NoWaypoints>()});
    stuck.Initialise(AgentOf(enemy), S::Unsuspecting, requests.Callback(), false);
    EXPECT_EQ(stuck.OnBehaviourUpdate(AgentOf(enemy), nullptr), glm::vec3(0.0f)) << "nothing to walk to";
}

// The player stands about 1.4 m away, where another state could react. The 4 s wait is longer than
// the 0.5 s reaction time, so that delay can't be what keeps the state unchanged.
TEST_F(AIBehavioursTest, ObliviousNeverTurnsWalksOrAsks) {
    Level();
    auto& enemy = Enemy("Grunt.Enemy", {0, 0, 0});
    Player({1, 0, 1});
    Run(0.05f);
    enemy.SetBehaviour(S::Oblivious);
    Run(1.0f);  // its first tick stops the walk it was on
    const glm::quat facing = enemy.GetTransform().Rotation();
    const glm::vec3 standing = enemy.GetTransform().Position();
    Run(4.0f);
    EXPECT_EQ(enemy.CurrentState(), S::Oblivious);
    EXPECT_LT(glm::distance(enemy.GetTransform().Position(), standing), 0.05f);
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_FLOAT_EQ(glm::dot(enemy.GetTransform().Rotation(), facing), 1.0f);
}

// The AI tick is off, so the two Move calls are the only orders the agent gets. The second comes
// while moving is forbidden and must neither redirect the walk to -10 nor end it.
TEST_F(AIBehavioursTest, ADriverGivenZeroKeepsTheAgentOnItsWay) {
    Level();
    auto& enemy = Enemy("Grunt.Enemy", {0, 0, 0}, false, false);
    Run(0.05f);
    auto& movable = *enemy.Owner().GetComponent<actors::Movable>();
    auto& syncer = enemy.Owner().AddComponent<actors::AnimationSyncer>();
    movable.SetMoveDriver(std::make_shared<actors::NavMeshDriver>(&AgentOf(enemy), &syncer));
    movable.Move({10, 0, 0});
    movable.SetCanMove(false);
    movable.Move({-10, 0, 0});
    Run(1.0f);
    EXPECT_NEAR(AgentOf(enemy).Destination().x, 10.0f, 0.2f);
    EXPECT_GT(enemy.GetTransform().Position().x, 0.5f);
    // The agent has advanced, yet the driver reports no movement, so this flag doesn't tell
    // whether the agent has come to rest.
    EXPECT_FALSE(movable.MoveDriver()->IsMoving());
}

// The wall spans x from -15 to 15 at z = 8, between the player at z = 0 and the enemies at z = 20.
// The middle enemy starts 20 m from the player: inside the search radius of 30 m but far outside
// the alert radius of 7 m, so at first they just wander.
TEST_F(AIBehavioursTest, ThreeEnemiesWanderOneNoticesChasesAroundAWallAndFires) {
    // A wall between the enemies and the player; the player's corner is reached around its end.
    Level([this] { Box({0, 1.5f, 8}, {30, 3, 1}); });
    auto& player = Player({0, 0, 0});
    std::vector<actors::AISystem*> enemies;
    std::vector<ShooterDouble*> shooters;
    for (float x : {-8.0f, 0.0f, 8.0f}) {
        enemies.push_back(&Enemy("Grunt.Enemy", {x, 0, 20}));
        shooters.push_back(&enemies.back()->Owner().CreateChild("Shooter").AddComponent<ShooterDouble>());
    }
    // Copied, so the later comparison has the old position to measure from.
    const glm::vec3 start = enemies[1]->GetTransform().Position();
    Run(2.0f);
    // Asks the running behaviour, because the state of a fresh character reads Alert even while it
    // wanders.
    for (auto* e : enemies) EXPECT_EQ(e->GetCurrentBehaviour()->GetBehaviouralStateType(), S::Unsuspecting);
    EXPECT_GT(glm::distance(enemies[1]->GetTransform().Position(), start), 0.5f) << "wandering";

    // The player walks round the wall's end towards the middle enemy's side.
    player.GetTransform().SetPosition({18, 0, 14});
    // From the nearest starting place, (8, 0, 20), the player is now about 11.7 m away. An enemy
    // first has to come closer, which is why the limit is as long as 40 s.
    const bool fired = RunUntil(
        [&] {
            // Counts enables rather than reading the flag, so a shooter that was switched on and
            // off again within a step still counts.
            for (auto* s : shooters)
                if (s->enables > 0)
                    return true;
            return false;
        },
        40.0f);
    ASSERT_TRUE(fired);
    bool someoneAttacks = false;
    for (auto* e : enemies) someoneAttacks = someoneAttacks || e->CurrentState() == S::Attacking;
    EXPECT_TRUE(someoneAttacks);
    // The list holds announced changes, and the initial Alert reading isn't announced, so finding
    // Alert here means that a real change took place.
    EXPECT_NE(std::ranges::find(changes, S::Alert), changes.end()) << "it chased before it attacked";
}

}  // namespace
}  // namespace actors_test
