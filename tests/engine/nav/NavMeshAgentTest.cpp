// Agents on a real mesh in a stepped world: routing, carving, avoidance, and agents that only
// steer while something else moves their object.

#include "NavFixture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::testing {
namespace {

class NavMeshAgentTest : public NavFixture {
protected:
    // A 20 x 20 m floor with a 12 m wall across the middle (x = 0, z from -6 to 6).
    void FloorWithWall() {
        AddFloor({-10, -10}, {10, 10});
        AddBox({0, 1, 0}, {1, 2, 12});
        Build();
    }
    // Two rooms side by side, the wall between them open at z = 0 (short way) and z = 8.
    void TwoRoomsTwoDoors() {
        AddFloor({-15, -10}, {15, 10});
        AddBox({0, 1, -5.5f}, {1, 2, 9});
        AddBox({0, 1, 4}, {1, 2, 6});
        AddBox({0, 1, 9.5f}, {1, 2, 1});
        Build();
    }
};

TEST_F(NavMeshAgentTest, AnAgentGoesAroundTheWallAndStopsWithinItsStoppingDistance) {
    FloorWithWall();
    auto& agent = AddAgent("Walker", {-5, 0, 0}, [](NavMeshAgent& a) { a.stoppingDistance = 0.5f; });
    ASSERT_TRUE(agent.IsOnNavMesh());
    const glm::vec3 goal{5, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    float widest = 0.0f;
    const bool arrived = RunUntil(
        [&] {
            widest = std::max(widest, std::abs(agent.GetTransform().Position().z));
            return agent.RemainingDistance() <= agent.stoppingDistance &&
                   agent.DesiredVelocity() == glm::vec3(0.0f);
        },
        20.0f);
    ASSERT_TRUE(arrived);
    EXPECT_GT(widest, 6.0f);  // round the wall's end
    Run(1.0f);                // and it stays stopped
    EXPECT_LE(Flat(agent.GetTransform().Position(), goal), 0.6f);
    EXPECT_LT(agent.CurrentSpeed(), 0.3f);
}

TEST_F(NavMeshAgentTest, ADestinationGivenAgainEveryFrameIsPlannedOnceAndReached) {
    // Game code that sets the same destination in every update: 10 m straight through a door.
    TwoRoomsTwoDoors();
    auto& agent = AddAgent("Walker", {-5, 0, 8}, [](NavMeshAgent& a) { a.stoppingDistance = 0.5f; });
    const glm::vec3 goal{5, 0, 8};
    int frames = 0;
    int pendingFrames = 0;
    bool refused = false;
    const bool arrived = RunUntil(
        [&] {
            ++frames;
            refused = refused || !agent.SetDestination(goal);
            pendingFrames += agent.PathPending() ? 1 : 0;
            return Flat(agent.GetTransform().Position(), goal) <= 0.6f;
        },
        10.0f);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(refused);
    EXPECT_LE(pendingFrames, 2);  // planned once, not anew every frame
    // At 3.5 m/s the straight way takes under 3 s; a path planned anew each frame would wander.
    EXPECT_LT(static_cast<float>(frames) * kFrame, 4.0f);
}

TEST_F(NavMeshAgentTest, ACarvingObstacleInTheDoorSendsAgentsTheLongWayAndRemovingItReopensTheDoor) {
    TwoRoomsTwoDoors();
    auto& agent = AddAgent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Run(0.2f);
    EXPECT_NEAR(agent.RemainingDistance(), 10.0f, 1.0f);

    auto& crate = AddObstacle({0, 0.5f, 0}, {2, 1, 2});
    Run(0.2f);  // a frame or two for the tiles and the replanning
    EXPECT_TRUE(crate.IsCarving());
    EXPECT_GT(agent.RemainingDistance(), 16.0f);

    world.Destroy(crate.Owner());
    Run(0.2f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Run(0.2f);
    EXPECT_LT(agent.RemainingDistance(), 11.0f);
}

TEST_F(NavMeshAgentTest, AMovedObstacleCarvesWhereItIsNow) {
    TwoRoomsTwoDoors();
    auto& crate = AddObstacle({0, 0.5f, 0}, {2, 1, 2});
    Run(0.1f);
    EXPECT_FALSE(nav->SamplePosition({0, 0, 0}, 0.4f));
    crate.GetTransform().SetPosition({0, 0.5f, 8});
    Run(0.1f);
    EXPECT_TRUE(nav->SamplePosition({0, 0, 0}, 0.4f));
    EXPECT_FALSE(nav->SamplePosition({0, 0, 8}, 0.4f));
}

TEST_F(NavMeshAgentTest, AnObstacleFittedToItsRenderedMeshCarvesItsWholeFootprint) {
    AddFloor({-10, -10}, {10, 10});
    Build();
    GameObject& crate = world.CreateGameObject("Crate");
    crate.GetTransform().SetPosition({0, 1, 0});
    crate.GetTransform().SetLocalScale({4, 2, 4});
    crate.AddComponent<MeshRenderer>().SetPrimitive(PrimitiveType::Box);
    crate.SetActive(false);
    auto& obstacle = crate.AddComponent<NavMeshObstacle>();
    obstacle.carving = true;
    ASSERT_TRUE(obstacle.FitToMesh());
    crate.SetActive(true);
    Run(kFrame);
    EXPECT_FALSE(nav->SamplePosition({1.8f, 0, 1.8f}, 0.3f));  // inside the 4 x 4 m footprint
    EXPECT_TRUE(nav->SamplePosition({3.5f, 0, 0}, 0.3f));
}

TEST_F(NavMeshAgentTest, AnAgentWhoseGroundIsCarvedAwayStepsToTheEdgeAndWalksOn) {
    AddFloor({-10, -10}, {10, 10});
    Build();
    auto& agent = AddAgent("Standing", {2, 0, 2});
    AddObstacle({2.2f, 0.5f, 2}, {1, 1, 1});
    Run(2 * kFrame);
    ASSERT_TRUE(agent.IsOnNavMesh());
    const glm::vec3 at = agent.GetTransform().Position();
    EXPECT_GE(std::max(std::abs(at.x - 2.2f), std::abs(at.z - 2.0f)), 0.75f);  // out of the grown box
    ASSERT_TRUE(agent.SetDestination({-5, 0, -5}));
    EXPECT_TRUE(RunUntil([&] { return Flat(agent.GetTransform().Position(), {-5, 0, -5}) < 0.5f; }, 10.0f));
}

TEST_F(NavMeshAgentTest, AgentsThatCrossAvoidEachOtherAndBothArrive) {
    AddFloor({-10, -10}, {10, 10});
    Build();
    auto& a = AddAgent("A", {-6, 0, 0}, [](NavMeshAgent& x) { x.stoppingDistance = 0.3f; });
    auto& b = AddAgent("B", {6, 0, 0.1f}, [](NavMeshAgent& x) { x.stoppingDistance = 0.3f; });
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-6, 0, 0.1f}));
    float closest = 100.0f;
    const bool done = RunUntil(
        [&] {
            closest = std::min(closest, Flat(a.GetTransform().Position(), b.GetTransform().Position()));
            return a.RemainingDistance() <= 0.3f && b.RemainingDistance() <= 0.3f;
        },
        20.0f);
    EXPECT_TRUE(done);
    // Radii 0.5 each: touching is 1 m, where the crowd would only push them apart; avoidance
    // steers them clear before that.
    EXPECT_GT(closest, 1.2f);
}

TEST_F(NavMeshAgentTest, WithUpdatePositionOffTheObjectStaysWhileTheDesiredVelocityFollowsThePath) {
    FloorWithWall();
    auto& agent = AddAgent("Planner", {-5, 0, 0}, [](NavMeshAgent& a) { a.updatePosition = false; });
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Run(1.0f);
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(-5, 0, 0));
    const glm::vec3 v = agent.DesiredVelocity();
    ASSERT_GT(glm::length(v), 1.0f);
    // Towards a corner of the wall (x = 0, |z| = 6 and a bit), not straight through it.
    const glm::vec3 towardCorner = glm::normalize(glm::vec3(5.3f, 0, std::copysign(6.3f, v.z)));
    EXPECT_GT(glm::dot(glm::normalize(v), towardCorner), 0.95f);
    EXPECT_GT(agent.RemainingDistance(), 15.0f);
}

// What drives the enemies: it turns the body towards the agent's desired velocity (30 % of the
// angle left each frame) and moves it forward at the animation's pace while there is somewhere to go.
struct RootMotionStandIn : Component {
    NavMeshAgent* agent = nullptr;
    void Update() override {
        const glm::vec3 want = agent->DesiredVelocity();
        if (glm::length(want) < 1e-4f)
            return;
        Transform& t = GetTransform();
        const glm::quat look = glm::angleAxis(std::atan2(want.x, want.z), glm::vec3(0, 1, 0));
        t.SetRotation(glm::slerp(look, t.Rotation(), 0.7f));
        t.Translate(t.Forward() * agent->speed * GetWorld().GetClock().DeltaTime());
    }
};

class RootMotionTest : public NavMeshAgentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RootMotionTest, AnEnemyOfTheContentsSettingsMovedOnlyByRootMotionReachesItsDestination) {
    FloorWithWall();
    auto& agent = AddAgent("Enemy", {-5, -0.1f, 0}, [](NavMeshAgent& a) {
        a.speed = 1.0f;
        a.angularSpeed = 1.0f;
        a.acceleration = 0.0f;
        a.stoppingDistance = 0.18f;
        a.agentTypeId = 0;
        a.radius = 1.0f;
        a.baseOffset = -0.1f;
        a.updatePosition = GetParam();
    });
    agent.Owner().AddComponent<RootMotionStandIn>().agent = &agent;
    const glm::vec3 goal{5, 0, 2};
    ASSERT_TRUE(agent.SetDestination(goal));
    Run(0.5f);
    EXPECT_GT(glm::length(agent.DesiredVelocity()), 0.5f);  // acceleration 0 does not stop it wanting
    const bool arrived = RunUntil([&] { return agent.RemainingDistance() <= agent.stoppingDistance; }, 60.0f);
    ASSERT_TRUE(arrived) << "stuck at " << agent.GetTransform().Position().x << ", "
                         << agent.GetTransform().Position().z;
    EXPECT_LE(Flat(agent.GetTransform().Position(), goal), 0.3f);
    EXPECT_GT(agent.CurrentSpeed(), 0.0f);  // it reports how its object moved
    Run(0.5f);
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(UpdatePosition, RootMotionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(NavMeshAgentTest, AnAgentFollowsItsObjectWhenGameCodeMovesItAndStaysOnTheMesh) {
    FloorWithWall();
    auto& agent = AddAgent("Pushed", {-5, 0, 0}, [](NavMeshAgent& a) { a.acceleration = 0.0f; });
    agent.GetTransform().SetPosition({-3, 0, 2});
    Run(kFrame);
    EXPECT_LT(Flat(agent.NextPosition(), {-3, 0, 2}), 0.01f);
    // Pushed into the wall: the agent stops at the mesh's edge and puts its object back there.
    agent.GetTransform().SetPosition({0, 0, 2});
    Run(kFrame);
    EXPECT_NEAR(agent.NextPosition().x, -0.8f, 0.35f);
    EXPECT_NEAR(agent.GetTransform().Position().x, agent.NextPosition().x, 1e-3f);
    // Put down beyond the wall: it lands there, not at the near edge.
    agent.GetTransform().SetPosition({3, 0, 2});
    Run(kFrame);
    EXPECT_LT(Flat(agent.NextPosition(), {3, 0, 2}), 0.01f);
}

TEST_F(NavMeshAgentTest, WarpMovesTheAgentAndItsObjectAndKeepsTheDestination) {
    FloorWithWall();
    auto& agent = AddAgent("Warped", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    ASSERT_TRUE(agent.Warp({5, 0, 5}));
    EXPECT_LT(Flat(agent.GetTransform().Position(), {5, 0, 5}), 0.01f);
    Run(0.2f);
    EXPECT_LT(Flat(agent.Destination(), {-5, 0, 5}), 0.01f);
    EXPECT_GT(agent.RemainingDistance(), 10.0f);  // round the wall from the new place
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_GT(agent.GetTransform().Position().x, 4.0f);
}

TEST_F(NavMeshAgentTest, StoppedAgentsKeepTheirPathButDoNotMove) {
    FloorWithWall();
    auto& agent = AddAgent("Halted", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    agent.isStopped = true;
    Run(1.0f);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {-5, 0, 0}), 0.05f);
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f));
    EXPECT_NEAR(agent.RemainingDistance(), 5.0f, 0.3f);
    agent.isStopped = false;
    EXPECT_TRUE(RunUntil([&] { return agent.RemainingDistance() < 0.5f; }, 10.0f));
}

TEST_F(NavMeshAgentTest, AnAgentLeavesTheCrowdWhenItsObjectIsDeactivatedOrDestroyed) {
    FloorWithWall();
    auto& a = AddAgent("A", {-5, 0, 0});
    auto& b = AddAgent("B", {-5, 0, 3});
    NavMesh* mesh = nav->MeshFor(0);
    ASSERT_EQ(mesh->AgentCount(), 2);
    a.Owner().SetActive(false);
    EXPECT_EQ(mesh->AgentCount(), 1);
    a.Owner().SetActive(true);
    EXPECT_EQ(mesh->AgentCount(), 2);
    world.Destroy(b.Owner());
    Run(kFrame);
    EXPECT_EQ(mesh->AgentCount(), 1);
    EXPECT_EQ(nav->AgentCount(), 1u);
}

// Orders given in Update take effect in the same frame, and late-frame code sees where the crowd
// put the object.
struct FrameWatcher : Component {
    NavMeshAgent* agent = nullptr;
    glm::vec3 inUpdate{0.0f};
    glm::vec3 inLateUpdate{0.0f};
    void Update() override {
        inUpdate = GetTransform().Position();
        agent->SetDestination({5, 0, 5});
    }
    void LateUpdate() override { inLateUpdate = GetTransform().Position(); }
};

TEST_F(NavMeshAgentTest, TheCrowdStepsBetweenUpdateAndLateUpdate) {
    FloorWithWall();
    auto& agent = AddAgent("Walker", {-5, 0, 0});
    auto& watcher = agent.Owner().AddComponent<FrameWatcher>();
    watcher.agent = &agent;
    world.Step(kFrame);
    EXPECT_GT(glm::length(agent.DesiredVelocity()), 0.0f);  // planned in the frame it was asked
    world.Step(kFrame);
    EXPECT_GT(glm::distance(watcher.inUpdate, watcher.inLateUpdate), 0.0f);
    EXPECT_EQ(watcher.inLateUpdate, agent.GetTransform().Position());
}

TEST_F(NavMeshAgentTest, SettingsGivenAfterTheAgentJoinedTakeEffect) {
    FloorWithWall();
    auto& agent = AddAgent("Composed", {-5, 0, 0});  // made with defaults, then configured
    agent.speed = 1.0f;
    agent.agentTypeId = 1;
    Run(kFrame);
    EXPECT_FALSE(agent.IsOnNavMesh());  // no mesh for type 1
    agent.agentTypeId = 0;
    Run(kFrame);
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    Run(1.0f);
    EXPECT_NEAR(agent.CurrentSpeed(), 1.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, AFullRebuildPutsTheAgentsOnTheNewMesh) {
    FloorWithWall();
    auto& agent = AddAgent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Run(0.5f);
    ASSERT_TRUE(surface->BuildNavMesh());
    Run(0.2f);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(nav->MeshFor(0)->AgentCount(), 1);
    // Walked there on the new mesh: an agent the crowd has no target for stands still, and its
    // remaining distance reads 0 all the same.
    const glm::vec3 goal{5, 0, 0};
    EXPECT_TRUE(RunUntil([&] { return Flat(agent.GetTransform().Position(), goal) <= 0.6f; }, 20.0f))
        << "stuck at x " << agent.GetTransform().Position().x;
    EXPECT_LT(agent.RemainingDistance(), 0.6f);
}

}  // namespace
}  // namespace engine::testing
