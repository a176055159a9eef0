// What a surface builds from: render meshes by hierarchy and layer, static physics colliders,
// and partial rebuilds when the level changes; the components' data fields.

#include "NavFixture.h"

#include "engine/nav/NavComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {
namespace {

// Used as a shift count, so 1u << 18 selects this layer alone. It must differ from the layer a new
// object starts on, or the mask would admit the block too.
constexpr int kFloorLayer = 18;

class NavMeshSurfaceTest : public NavFixture {};

TEST_F(NavMeshSurfaceTest, CollectingAllObjectsTakesOnlyTheMaskedLayers) {
    AddFloor({-10, -10}, {10, 10}).SetLayer(kFloorLayer);
    GameObject& block = world.CreateGameObject("Block");  // not under the terrain, another layer
    block.GetTransform().SetPosition({5, 1, 5});
    block.GetTransform().SetLocalScale({2, 2, 2});
    block.AddComponent<MeshRenderer>().SetPrimitive(PrimitiveType::Box);

    // With the hierarchy no longer a limit, the layer mask is the only thing that can keep the
    // block out.
    surface->collectChildren = false;
    surface->layerMask = 1u << kFloorLayer;
    Build();
    EXPECT_TRUE(nav->SamplePosition({5, 0, 5}, 0.3f));  // the block was left out

    surface->layerMask = 0xffffffffu;
    Build();
    // The block now covers the sampled point, and a 0.3 m search is too short to reach the floor
    // beside it.
    EXPECT_FALSE(nav->SamplePosition({5, 0, 5}, 0.3f));

    surface->collectChildren = true;  // the block is no child of the terrain
    Build();
    EXPECT_TRUE(nav->SamplePosition({5, 0, 5}, 0.3f));
}

TEST_F(NavMeshSurfaceTest, AMirroredFloorIsStillWalkable) {
    GameObject& floor = AddFloor({-10, -10}, {10, 10});
    // Mirroring one axis reverses the winding of each triangle. A builder that told up from down
    // by winding alone would take this floor for a ceiling and find nothing to stand on.
    floor.GetTransform().SetLocalScale({-20, 1, 20});  // turned inside out by the scale
    Build();
    EXPECT_TRUE(nav->SamplePosition({3, 0, 3}, 0.25f));
}

TEST_F(NavMeshSurfaceTest, StaticCollidersBuildTheMeshWithoutRenderers) {
    world.AddModule(std::make_unique<PhysicsWorld>());
    auto addSolid = [&](const glm::vec3& at, const glm::vec3& size) {
        GameObject& o = world.CreateGameObject("Solid");
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetSize(size);
    };
    // Centred at -0.5 with height 1, the floor has its top at y = 0. The wall added next spans z
    // from -6 to 6, which leaves a 4 m passage at either end.
    addSolid({0, -0.5f, 0}, {20, 1, 20});
    addSolid({0, 1, 0}, {1, 2, 12});
    surface->useColliders = true;
    Build();
    EXPECT_TRUE(nav->SamplePosition({-5, 0, 0}, 0.3f));
    EXPECT_FALSE(nav->SamplePosition({0, 0, 0}, 0.3f));  // the wall

    auto& agent = AddAgent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Run(0.2f);
    // The straight line is 10 m, while any way round the wall's end at z = 6 is longer than 2 *
    // sqrt(25 + 36) = 15.6 m. The limit of 14 leaves room for what was walked in 0.2 s.
    EXPECT_GT(agent.RemainingDistance(), 14.0f);  // round the wall
}

TEST_F(NavMeshSurfaceTest, UpdatingAfterAChangeRebuildsOnlyItsTiles) {
    AddFloor({-30, -30}, {30, 30});
    NavMesh& mesh = Build();
    EXPECT_EQ(surface->UpdateNavMesh(), 0);
    AddBox({-25, 1, -25}, {2, 2, 2});
    // The box spans -26 to -24 on x and z, well inside one corner of the floor, so a single tile
    // changes.
    EXPECT_EQ(surface->UpdateNavMesh(), 1);
    // The update works in place, so a pointer to the mesh taken before it still holds.
    EXPECT_EQ(surface->Mesh(), &mesh);
    EXPECT_FALSE(nav->SamplePosition({-25, 0, -25}, 0.5f));
}

TEST_F(NavMeshSurfaceTest, ABuildWithAnotherAgentRadiusKeepsFartherFromWalls) {
    AddFloor({-10, -10}, {10, 10});
    AddBox({0, 1, 0}, {1, 2, 12});
    Build();
    auto& agent = AddAgent("Walker", {-5, 0, 0});
    EXPECT_TRUE(nav->SamplePosition({-1.0f, 0, 0}, 0.25f));  // 0.5 m from the wall
    surface->settings.agentRadius = 0.9f;
    Build();
    // The wall's face is at x = -0.5, so a radius of 0.9 puts the nearest walkable point at about
    // x = -1.4. That is 0.4 m away from the sample, beyond its 0.25 m search.
    EXPECT_FALSE(nav->SamplePosition({-1.0f, 0, 0}, 0.25f));
    Run(kFrame);
    EXPECT_TRUE(agent.IsOnNavMesh());  // moved over to the new mesh
}

TEST_F(NavMeshSurfaceTest, DestroyingTheSurfaceTakesItsMeshAndLeavesAgentsWaiting) {
    AddFloor({-10, -10}, {10, 10});
    Build();
    auto& agent = AddAgent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.IsOnNavMesh());
    world.Destroy(*terrain);
    Run(0.1f);
    // Asked through nav, because the surface belonged to the terrain that has just been destroyed.
    EXPECT_EQ(nav->MeshFor(0), nullptr);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
}

TEST(NavComponentsTest, TheAgentsFieldsAreReadFromData) {
    ComponentRegistry registry;
    RegisterNavComponents(registry);
    const auto* type = registry.Find("NavMeshAgent");
    ASSERT_NE(type, nullptr);
    NavMeshAgent agent;
    const nlohmann::json fields = {
        {"speed", 1.0},  {"angularSpeed", 1.0}, {"acceleration", 0.0}, {"stoppingDistance", 0.18},
        {"radius", 1.0}, {"baseOffset", -0.1},  {"agentTypeId", 0},    {"updatePosition", false}};
    for (const auto& [key, value] : fields.items()) {
        const auto* field = type->FindField(key);
        ASSERT_NE(field, nullptr) << key;
        // The setters work on a bare component that belongs to no object. Zero acceleration and a
        // negative base offset must arrive as given, neither clamped nor taken as unset.
        field->set(agent, value);
    }
    EXPECT_FLOAT_EQ(agent.stoppingDistance, 0.18f);
    EXPECT_FLOAT_EQ(agent.acceleration, 0.0f);
    EXPECT_FLOAT_EQ(agent.baseOffset, -0.1f);
    EXPECT_FALSE(agent.updatePosition);

    NavMeshSurface surface;
    const auto* surfaceType = registry.Find("NavMeshSurface");
    // Two named choices in the data end up as booleans: "All" clears collectChildren and
    // "PhysicsColliders" sets useColliders.
    surfaceType->FindField("collectObjects")->set(surface, "All");
    surfaceType->FindField("useGeometry")->set(surface, "PhysicsColliders");
    EXPECT_FALSE(surface.collectChildren);
    EXPECT_TRUE(surface.useColliders);
}

}  // namespace
}  // namespace engine::testing
