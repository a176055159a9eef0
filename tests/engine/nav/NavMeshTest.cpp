// The mesh itself: tiles built from triangles, sampling, carving and partial rebuilds.

#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::testing {
namespace {

// A 24 x 24 m floor (top at y = 0) with a 4 x 4 m square hole in the middle.
NavGeometry FloorWithHole() {
    NavGeometry g;
    g.AddQuad({-12, -12}, {12, -2}, 0.0f);
    g.AddQuad({-12, 2}, {12, 12}, 0.0f);
    g.AddQuad({-12, -2}, {-2, 2}, 0.0f);
    g.AddQuad({2, -2}, {12, 2}, 0.0f);
    return g;
}

TEST(NavMeshTest, AFloorBuildsAsTilesAndNothingWalkableBuildsNothing) {
    NavMesh mesh({});
    ASSERT_TRUE(mesh.Build(FloorWithHole()));
    EXPECT_TRUE(mesh.IsBuilt());
    EXPECT_EQ(mesh.TileGrid(), glm::ivec2(2, 2));  // 24 m over 19.2 m tiles
    EXPECT_GT(mesh.PolygonCount(), 4);

    NavMesh empty({});
    EXPECT_FALSE(empty.Build(NavGeometry{}));
    NavGeometry wall;  // only vertical faces: nothing to stand on
    wall.AddQuad({0, 0}, {1, 1}, 0.0f);
    for (auto& v : wall.vertices) v = {v.x, v.z, 0.0f};
    EXPECT_FALSE(empty.Build(wall));
    EXPECT_FALSE(empty.SamplePosition({0, 0, 0}, 100.0f));

    NavGeometry broken = FloorWithHole();  // one triangle from a transform gone wrong
    broken.vertices.push_back({NAN, 0, 0});
    broken.indices.insert(broken.indices.end(),
                          {0, 1, static_cast<std::int32_t>(broken.vertices.size() - 1)});
    NavMesh survivor({});
    EXPECT_TRUE(survivor.Build(broken));
    EXPECT_EQ(survivor.TileGrid(), glm::ivec2(2, 2));
}

struct SampleCase {
    const char* name;
    glm::vec3 from;
    float maxDistance;
    int areaMask;
    bool found;
    glm::vec3 expected;  // when found, to within a cell
    friend void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.name; }
};

class NavMeshSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(NavMeshSampleTest, TheNearestPointWithinTheDistanceOrNone) {
    NavMesh mesh({});
    ASSERT_TRUE(mesh.Build(FloorWithHole()));
    const SampleCase& c = GetParam();
    const auto hit = mesh.SamplePosition(c.from, c.maxDistance, c.areaMask);
    ASSERT_EQ(hit.has_value(), c.found);
    if (!c.found)
        return;
    EXPECT_NEAR(hit->position.x, c.expected.x, 0.35f);
    EXPECT_NEAR(hit->position.y, c.expected.y, 0.25f);
    EXPECT_NEAR(hit->position.z, c.expected.z, 0.35f);
    EXPECT_LE(glm::distance(hit->position, c.from), c.maxDistance);
}

// The hole's edge is 2 m from its centre, plus the 0.3 m the agent radius keeps clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshSampleTest,
    ::testing::Values(SampleCase{"OnTheFloor", {5, 0.5f, 5}, 1.0f, -1, true, {5, 0, 5}},
                      SampleCase{"AboveAHoleFindsItsEdge", {0, 0, 1}, 3.0f, -1, true, {0, 0, 2.3f}},
                      SampleCase{"AboveAHoleBeyondTheDistance", {0, 0, 0}, 2.0f, -1, false, {}},
                      SampleCase{"HighAboveTheFloor", {5, 4, 5}, 3.0f, -1, false, {}},
                      SampleCase{"AreaMaskWithoutTheWalkableArea", {5, 0, 5}, 1.0f, 0b10, false, {}},
                      SampleCase{"OutsideTheFloor", {20, 0, 0}, 9.0f, -1, true, {11.7f, 0, 0}},
                      SampleCase{"NotANumber", {NAN, 0, 0}, 9.0f, -1, false, {}}));

TEST(NavMeshTest, ACarvingObstacleCutsAHoleGrownByTheRadiusAndRemovingItFillsIt) {
    NavGeometry floor;
    floor.AddQuad({-10, -10}, {10, 10}, 0.0f);
    NavMesh mesh({});
    ASSERT_TRUE(mesh.Build(floor));
    const auto before = mesh.Version();
    const int id = mesh.AddObstacle({0, 0.5f, 0}, {1, 0.5f, 1}, 0.0f);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(mesh.ObstaclesPending());
    mesh.UpdateObstacles();
    EXPECT_FALSE(mesh.ObstaclesPending());
    EXPECT_NE(mesh.Version(), before);
    const auto hit = mesh.SamplePosition({0, 0, 0}, 3.0f);
    ASSERT_TRUE(hit);
    EXPECT_GE(std::max(std::abs(hit->position.x), std::abs(hit->position.z)), 1.2f);

    mesh.RemoveObstacle(id);
    mesh.UpdateObstacles();
    const auto back = mesh.SamplePosition({0, 0, 0}, 0.5f);
    ASSERT_TRUE(back);
    EXPECT_LT(glm::length(glm::vec2(back->position.x, back->position.z)), 0.1f);
}

TEST(NavMeshTest, AnObstacleTurnsAboutTheVerticalAxis) {
    NavGeometry floor;
    floor.AddQuad({-10, -10}, {10, 10}, 0.0f);
    NavMesh mesh({});
    ASSERT_TRUE(mesh.Build(floor));
    // A long thin box along z, turned a quarter so that it lies along x.
    mesh.AddObstacle({0, 0.5f, 0}, {0.2f, 0.5f, 4.0f}, glm::radians(90.0f));
    mesh.UpdateObstacles();
    EXPECT_FALSE(mesh.SamplePosition({3, 0, 0}, 0.3f));  // under the turned box
    EXPECT_TRUE(mesh.SamplePosition({0, 0, 3}, 0.3f));   // where it lay before turning
}

TEST(NavMeshTest, ObstaclesBeyondOneRequestQueueAllCarveInOneUpdate) {
    NavGeometry floor;
    floor.AddQuad({-30, -30}, {30, 30}, 0.0f);
    NavMesh mesh({});
    ASSERT_TRUE(mesh.Build(floor));
    std::vector<glm::vec3> centres;
    for (int i = 0; i < 100; ++i)
        centres.emplace_back(-25.0f + 5.0f * (i % 10), 0.5f, -25.0f + 5.0f * (i / 10));
    for (const auto& c : centres) mesh.AddObstacle(c, {0.5f, 0.5f, 0.5f}, 0.0f);
    mesh.UpdateObstacles();
    EXPECT_FALSE(mesh.ObstaclesPending());
    for (const auto& c : centres) EXPECT_FALSE(mesh.SamplePosition({c.x, 0, c.z}, 0.5f)) << c.x << "," << c.z;
}

TEST(NavMeshTest, ARebuildTouchesOnlyTheTilesWhoseGeometryChangedAndKeepsObstacles) {
    NavGeometry floor;
    floor.AddQuad({-30, -30}, {30, 30}, 0.0f);
    NavMesh mesh({});
    ASSERT_TRUE(mesh.Build(floor));
    ASSERT_EQ(mesh.TileGrid(), glm::ivec2(4, 4));
    mesh.AddObstacle({-20, 0.5f, -20}, {0.5f, 0.5f, 0.5f}, 0.0f);
    mesh.UpdateObstacles();
    EXPECT_EQ(mesh.Rebuild(floor), 0);

    NavGeometry raised = floor;
    raised.AddBox({-20, 1, -22}, {2, 2, 2}, glm::mat4(1.0f));  // a block near the obstacle, in one tile
    const int rebuilt = mesh.Rebuild(raised);
    EXPECT_GE(rebuilt, 1);
    EXPECT_LE(rebuilt, 4);
    EXPECT_FALSE(mesh.SamplePosition({-20, 0, -22}, 0.5f));  // the block stands there now
    EXPECT_FALSE(mesh.SamplePosition({-20, 0, -20}, 0.5f));  // the obstacle still carves
    EXPECT_TRUE(mesh.SamplePosition({10, 0, 10}, 0.5f));
}

}  // namespace
}  // namespace engine::testing
