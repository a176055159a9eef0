// Bad input never moves an agent or crashes: it is logged and the previous state kept.

#include "NavFixture.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <limits>

namespace engine::testing {
namespace {

// The floor spans 20 x 20 m around the origin with its top at y = 0, but SetUp doesn't build the
// mesh: each test decides when, or whether, to call Build.
class NavBadInputTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        AddFloor({-10, -10}, {10, 10});
    }
    // Constructed with the fixture, so it is already listening when SetUp runs; tests that count
    // lines rely on the setup logging nothing.
    LogCapture log;
};

// One refused target; `logged` need only be a part of the message.
struct DestinationCase {
    const char* name;
    glm::vec3 target;
    const char* logged;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const DestinationCase& c, std::ostream* out) { *out << c.name; }
};

class BadDestinationTest : public NavBadInputTest, public ::testing::WithParamInterface<DestinationCase> {};

// The good order comes first, so that there is a previous destination and a walk under way for the
// bad one to disturb.
TEST_P(BadDestinationTest, IsRefusedAndThePreviousDestinationKept) {
    Build();
    auto& agent = AddAgent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    Run(0.5f);
    const float remaining = agent.RemainingDistance();

    EXPECT_FALSE(agent.SetDestination(GetParam().target));
    EXPECT_TRUE(log.ContainsPart(GetParam().logged));
    EXPECT_LT(Flat(agent.Destination(), {5, 0, 5}), 0.01f);
    Run(kFrame);
    // One frame of walking at 3.5 m/s shortens the path by about 0.12 m (3.5 / 30), which the
    // tolerance of 0.2 allows; a lost or replanned target would show as a jump.
    EXPECT_NEAR(agent.RemainingDistance(), remaining, 0.2f);
    // Remaining distance alone could hold for an agent that had halted, so this checks that it
    // still wants to walk.
    EXPECT_GT(glm::length(agent.DesiredVelocity()), 1.0f);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The floor ends at x = 10, so x = 40 is 30 m past its edge, and the last case is over the floor
// but 30 m up. Infinity is refused with the same message as NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDestinationTest,
    ::testing::Values(
        DestinationCase{
            "NotANumber", {kNaN, 0, 0}, "NavMeshAgent \"Walker\": destination (nan, 0, 0) is not a number"},
        DestinationCase{"Infinite", {0, 0, kInf}, "is not a number; the previous one is kept"},
        DestinationCase{"FarOffTheMesh", {40, 0, 0}, "no point of the navigation mesh is near (40, 0, 0)"},
        DestinationCase{
            "HighAboveTheMesh", {0, 30, 0}, "no point of the navigation mesh is near (0, 30, 0)"}));

TEST_F(NavBadInputTest, AnAgentPlacedOffTheMeshStaysWhereItIsUntilItsObjectComesOnto) {
    Build();
    auto& agent = AddAgent("Lost", {30, 0, 30});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_TRUE(log.Contains(
        "NavMeshAgent \"Lost\" at (30, 0, 30) is not on the navigation mesh; it stays where it is"));
    // An order to an agent off the mesh fails even though the target itself is on it, and logs the
    // same line a second time.
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    Run(1.0f);
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(30, 0, 30));
    // Once when it was placed, once for the refused order; the frames in between stay quiet.
    EXPECT_EQ(
        log.Count("NavMeshAgent \"Lost\" at (30, 0, 30) is not on the navigation mesh; it stays where it is"),
        2u);

    // Moving the object is enough: the next frame finds it over the floor and the agent joins,
    // without being made again.
    agent.GetTransform().SetPosition({2, 0, 2});
    Run(kFrame);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({0, 0, 0}));
}

TEST_F(NavBadInputTest, AgentsWaitWithoutAMeshAndJoinItOnceBuilt) {
    auto& agent = AddAgent("Early", {0, 0, 0});
    Run(0.2f);
    EXPECT_TRUE(log.Lines().empty());  // made before the level's mesh: nothing to say yet
    // Only an order makes the missing mesh worth a message; waiting frames log nothing.
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_TRUE(log.Contains(
        "NavMeshAgent \"Early\": there is no navigation mesh for agent type 0; it stays where it is"));
    Run(0.2f);
    Build();
    Run(kFrame);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavBadInputTest, ABuildWithNoFloorIsLoggedAndGivesNoMesh) {
    // Child 0 is the floor, the first box SetUp put under the terrain.
    terrain->Child(0).GetTransform().SetPosition({0, 0, 0});
    terrain->Child(0).GetTransform().SetLocalScale({0, 0, 0});  // the floor's triangles collapse
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(log.ContainsPart("NavMesh: nothing walkable to build the navigation mesh of agent type 0"));
    EXPECT_EQ(surface->Mesh(), nullptr);
    // Even a 10 m search radius finds nothing, as there is no mesh to search.
    EXPECT_FALSE(nav->SamplePosition({0, 0, 0}, 10.0f));

    // A surface whose object has no geometry below it fails the same way, and the world must still
    // step with both failed surfaces in it.
    GameObject& empty = world.CreateGameObject("Empty");
    auto& other = empty.AddComponent<NavMeshSurface>();
    EXPECT_FALSE(other.BuildNavMesh());
    Run(0.1f);
}

struct ObstacleCase {
    const char* name;
    glm::vec3 size;
    friend void PrintTo(const ObstacleCase& c, std::ostream* out) { *out << c.name; }
};

class DegenerateObstacleTest : public NavBadInputTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(DegenerateObstacleTest, IsLoggedOnceAndCarvesNothing) {
    Build();
    auto& crate = AddObstacle({0, 0.5f, 0}, GetParam().size);
    Run(0.5f);
    EXPECT_FALSE(crate.IsCarving());
    // Half a second is about 15 frames, yet the bad size is reported once and not per frame.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsPart("NavMeshObstacle \"Crate\": size ("));
    EXPECT_TRUE(log.ContainsPart(") is not a box; it does not carve"));
    EXPECT_TRUE(nav->SamplePosition({0, 0, 0}, 0.3f));
    // Correcting the field on the live obstacle is enough. The 1 m box reaches 0.5 m from the
    // origin, so a 0.3 m search there now finds no mesh.
    crate.size = {1, 1, 1};
    Run(kFrame);
    EXPECT_TRUE(crate.IsCarving());
    EXPECT_FALSE(nav->SamplePosition({0, 0, 0}, 0.3f));
}

// NaN needs its own case because it compares false with everything: a check for size <= 0 alone
// would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, DegenerateObstacleTest,
                         ::testing::Values(ObstacleCase{"Flat", {1, 0, 1}},
                                           ObstacleCase{"Negative", {-1, 1, 1}},
                                           ObstacleCase{"NotANumber", {kNaN, 1, 1}}));

}  // namespace
}  // namespace engine::testing
