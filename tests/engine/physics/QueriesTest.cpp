/*
 * Checks the physics world's queries (sphere overlaps, ray, line, sphere and box casts, and
 * collecting static geometry) on scenes whose answers can be worked out by hand. Tests build
 * objects through the fixture, step the world where motion or time matters, then compare names,
 * distances or pointers. Many queries run with no step since the last change, so they also require
 * that a query sees the current scene by itself. RunPile stands apart: it builds its own world, so
 * that two runs share nothing.
 */
#include "PhysicsFixture.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace {

using namespace physics_test;
using engine::Collider;
using engine::LayerCollisionMatrix;
using engine::QueryTriggers;
using engine::RaycastHit;

class QueriesTest : public PhysicsFixture {};

TEST_F(QueriesTest, OverlapSphereListsEachColliderOnceByCreationOrderWithinTheMask) {
    // Made in an order unlike their distance or position, with one object carrying two colliders.
    auto& far = Object("Far", {2, 0, 0}, 16);
    // Default-sized colliders are used here; Outside sits 9 away, far beyond the 2.0 query radius.
    far.AddComponent<engine::BoxCollider>();
    auto& near = Object("Near", {0.5f, 0, 0}, 17);
    near.AddComponent<engine::SphereCollider>();
    auto& trigger = near.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    Object("Outside", {9, 0, 0}, 16).AddComponent<engine::BoxCollider>();
    // Gravity is off so that Body stays put over the steps below and the expected list remains
    // valid.
    Crate("Body", {-1, 0, 0}, {1, 1, 1}, 16).SetUseGravity(false);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (const Collider* c : found) out.push_back(c->Name());
        return out;
    };
    // The first pass queries before any step has run, and the later passes follow one and two
    // steps; all three must give the same order.
    for (int run = 0; run < 3; ++run) {
        // Near appears twice because the result has one entry per collider, not per object, and
        // both of its colliders are in reach.
        EXPECT_EQ(names(physics->OverlapSphere({0, 0, 0}, 2.0f)),
                  (std::vector<std::string>{"Far", "Near", "Near", "Body"}));
        Steps(1);
    }
    // Near is on layer 17, so this mask drops both of its colliders at once.
    EXPECT_EQ(names(physics->OverlapSphere({0, 0, 0}, 2.0f, LayerCollisionMatrix::Bit(16))),
              (std::vector<std::string>{"Far", "Body"}));
    // Ignoring triggers removes only Near's box; its sphere keeps the name in the list once.
    EXPECT_EQ(names(physics->OverlapSphere({0, 0, 0}, 2.0f, engine::kAllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Far", "Near", "Body"}));

    std::vector<Collider*> reused;
    reused.reserve(8);
    // The probe centre is about 0.64 from Near's origin (the root of 0.45² + 0.45²), so with
    // radius 0.1 it would touch only a sphere larger than about 0.54. The box reaches into that
    // corner, the sphere does not.
    EXPECT_EQ(physics->OverlapSphere({0.5f, 0.45f, 0.45f}, 0.1f, reused), 1u);  // the box's corner only
    EXPECT_EQ(reused.front(), &trigger);
    EXPECT_EQ(physics->OverlapSphere({50, 0, 0}, 1.0f, reused), 0u);
}

TEST_F(QueriesTest, OverlapSphereFindsEachShapeJustWithinReachAndNotJustBeyond) {
    // A box turned 45 degrees, a lying capsule scaled up, a sphere in a body and a mesh, each far
    // from the others; every sphere probes one shape 1 cm inside or outside its surface.
    auto& box = Object("Box", {0, 0, 0});
    box.GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    box.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    auto& lying = Object("Capsule", {10, 0, 0});
    lying.GetTransform().SetLocalScale({2, 1, 1});
    auto& capsule = lying.AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(0);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2.0f);  // 4 m end to end once scaled
    auto& body = Object("Ball", {20, 0, 0});
    body.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    // The collider sits on a child of the object with the Rigidbody, and the probes expect the
    // child's name: a result names the collider's own object, not the body's.
    body.CreateChild("BallShape").AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& ground = Object("Ground", {30, 0, 0});
    // The collider is given no mesh of its own; it takes the one set on this renderer.
    ground.AddComponent<engine::MeshRenderer>().SetPrimitive(engine::PrimitiveType::Plane);
    ground.AddComponent<engine::MeshCollider>();

    const float corner = std::sqrt(2.0f);  // the turned box reaches this far along x
    struct Probe {
        glm::vec3 centre;
        float radius;
        const char* finds;  // "" for nothing
    };
    // Each probe is placed by its gap to the surface. The capsule ends at x = 12, so a centre at
    // 12.5 leaves a gap of 0.5: radius 0.51 finds it and 0.49 does not. The third probe faces the
    // middle of a turned side: its centre is 1.707 from the origin, the side is 1 away, and 0.72
    // covers the remaining 0.707.
    const Probe probes[] = {
        {{corner + 0.49f, 0, 0}, 0.5f, "Box"},
        {{corner + 0.51f, 0, 0}, 0.5f, ""},
        {{1.0f / corner + 0.5f, 0, 1.0f / corner + 0.5f}, 0.72f, "Box"},
        {{10, 1.0f, 0}, 0.51f, "Capsule"},
        {{10, 1.0f, 0}, 0.49f, ""},
        {{12.0f + 0.5f, 0, 0}, 0.51f, "Capsule"},
        {{12.0f + 0.5f, 0, 0}, 0.49f, ""},
        {{20, 0, 1.0f}, 0.51f, "BallShape"},
        {{20, 0, 1.0f}, 0.49f, ""},
        {{30, 0.5f, 0}, 0.51f, "Ground"},
        {{30, 0.5f, 0}, 0.49f, ""},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.centre.x << " " << probe.centre.y << " " << probe.centre.z
                                        << " r " << probe.radius);
        std::vector<std::string> found;
        for (const Collider* c : physics->OverlapSphere(probe.centre, probe.radius))
            found.push_back(c->Name());
        EXPECT_EQ(found, std::string(probe.finds).empty() ? std::vector<std::string>{}
                                                          : std::vector<std::string>{probe.finds});
    }
}

TEST_F(QueriesTest, AMaskedQueryFindsABodysChildColliderOnItsOwnLayerAndSkipsOtherLayers) {
    engine::Rigidbody& body = Crate("Body", {0, 0, 0}, {1, 1, 1}, 16);
    body.SetUseGravity(false);
    engine::GameObject& arm = body.Owner().CreateChild("Arm");
    arm.SetLayer(18);
    arm.GetTransform().SetLocalPosition({0.8f, 0, 0});
    // Arm spans x from 0.6 to 1.0, clear of Body's half width of 0.5, yet it belongs to the same
    // Rigidbody.
    arm.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    Object("Tile", {-0.9f, 0, 0}, 20).AddComponent<engine::BoxCollider>();
    Steps(1);

    // The mask must be applied per collider, not per body: layer 18 gives Arm without Body and
    // layer 16 the reverse. Nothing is on layer 19, so that list is empty.
    const struct {
        engine::LayerMask mask;
        std::vector<std::string> found;
    } cases[] = {
        {LayerCollisionMatrix::Bit(18), {"Arm"}},
        {LayerCollisionMatrix::Bit(16), {"Body"}},
        {LayerCollisionMatrix::Bit(20), {"Tile"}},
        {LayerCollisionMatrix::Bit(19), {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const Collider* found : physics->OverlapSphere({0, 0, 0}, 1.5f, c.mask))
            names.push_back(found->Name());
        EXPECT_EQ(names, c.found) << "mask " << c.mask;
        engine::RaycastHit hit;
        // The ray runs along z at x = 0, through Body but past Arm and Tile. The layer 18 case
        // therefore fails if a match on Arm's layer also lets the ray hit Body's box.
        EXPECT_EQ(physics->Raycast({0, 0, 5}, {0, 0, -1}, hit, 10.0f, c.mask),
                  c.mask == LayerCollisionMatrix::Bit(16));
    }
}

TEST_F(QueriesTest, OverlapSphereFindsCollidersWhereTheyAreAfterTheyMoveChangeLayerOrLeave) {
    // A post game code moves, a tile that changes layer, a ball that rolls a short way, a box that
    // is switched off and on again, and a controller walked between steps.
    auto& post = Object("Post", {0, 0, 0}, 20);
    post.AddComponent<engine::BoxCollider>();
    auto& tile = Object("Tile", {5, 0, 0}, 18);
    tile.AddComponent<engine::BoxCollider>();
    engine::Rigidbody& ball = Ball("Ball", {-5, 0, 0}, 0.5f, 21);
    ball.SetUseGravity(false);
    ball.SetVelocity({1, 0, 0});
    auto& lamp = Object("Lamp", {0, 0, 5}, 22).AddComponent<engine::BoxCollider>();
    auto& walker = Object("Walker", {0, 1, -5}, 23).AddComponent<engine::CharacterController>();
    Steps(1);
    post.GetTransform().SetPosition({10, 0, 0});
    tile.SetLayer(19);
    Steps(10);  // the ball rolls about 0.2 m
    // This and the walker's move come after the last step, so the queries below must notice both
    // without another one.
    lamp.SetEnabled(false);
    walker.Move({0, 0, 2});

    auto found = [this](glm::vec3 centre, float radius, engine::LayerMask mask = engine::kAllLayers) {
        std::vector<std::string> names;
        for (const Collider* c : physics->OverlapSphere(centre, radius, mask)) names.push_back(c->Name());
        return names;
    };
    // The position is read back rather than computed, so that the probes can sit 1 cm from the
    // surface whatever the exact distance rolled.
    const float ballX = ball.GetTransform().Position().x;
    // Stops the test if the ball has hardly moved from -5, as the cases below would then not show
    // that the query follows it.
    ASSERT_GT(ballX, -4.85f);
    // Old and new places are both probed, so a collider left behind is caught as well as one not
    // found. For the ball of radius 0.5, a probe of 0.1 at +0.59 has a gap of 0.09 and touches; at
    // -0.61 the gap is 0.11 and it misses.
    const struct {
        glm::vec3 centre;
        float radius;
        engine::LayerMask mask;
        std::vector<std::string> names;
    } cases[] = {
        {{10, 0, 0}, 0.2f, engine::kAllLayers, {"Post"}},
        {{0, 0, 0}, 0.2f, engine::kAllLayers, {}},
        {{5, 0, 0}, 0.2f, LayerCollisionMatrix::Bit(19), {"Tile"}},
        {{5, 0, 0}, 0.2f, LayerCollisionMatrix::Bit(18), {}},
        // Just within and just beyond the ball's surface where it is now.
        {{ballX + 0.59f, 0, 0}, 0.1f, engine::kAllLayers, {"Ball"}},
        {{ballX - 0.61f, 0, 0}, 0.1f, engine::kAllLayers, {}},
        {{0, 0, 5}, 0.2f, engine::kAllLayers, {}},
        {{0, 1, -3}, 0.2f, engine::kAllLayers, {"Walker"}},
        {{0, 1, -5}, 0.2f, engine::kAllLayers, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(found(c.centre, c.radius, c.mask), c.names)
            << "at (" << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << ")";
    }
    // Switching the box on again must also show up at once, with no step in between.
    lamp.SetEnabled(true);
    EXPECT_EQ(found({0, 0, 5}, 0.2f), (std::vector<std::string>{"Lamp"}));
}

// A pile of crates knocked over by a shot, in a fresh world: where everything ends up and what
// a sphere overlap lists.
std::vector<std::string> RunPile(std::vector<glm::vec3>& poses) {
    engine::World world;
    auto& physics = world.AddModule(std::make_unique<engine::PhysicsWorld>());
    world.CreateEmptyScene("Pile");
    auto& floor = world.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    std::vector<engine::Rigidbody*> bodies;
    // Builds four rows of three: the remainder picks the column and the whole division the row.
    // Crate 7 gets column 1 and row 2, so it starts at (0.3, 2.5, 0).
    for (int i = 0; i < 12; ++i) {
        auto& crate = world.CreateGameObject("Crate" + std::to_string(i));
        crate.GetTransform().SetPosition(
            {0.3f * static_cast<float>(i % 3), 0.5f + static_cast<float>(i / 3), 0});
        crate.AddComponent<engine::BoxCollider>();
        bodies.push_back(&crate.AddComponent<engine::Rigidbody>());
    }
    auto& shot = world.CreateGameObject("Shot");
    shot.GetTransform().SetPosition({-5, 1.5f, 0});
    shot.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    auto& body = shot.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.AddForce({300, 0, 0}, engine::ForceMode::Impulse);
    bodies.push_back(&body);
    // 150 steps of 0.02 s are 3 s of simulated time, with the positions read only at the end.
    for (int i = 0; i < 150; ++i) world.Step(0.02f);
    // Appends without clearing, so the caller passes an empty vector. Entries 0 to 11 are the
    // crates and entry 12 is the shot.
    for (const engine::Rigidbody* b : bodies) poses.push_back(b->GetTransform().Position());
    std::vector<std::string> names;
    for (const engine::Collider* c : physics.OverlapSphere({0, 0, 0}, 3.0f)) names.push_back(c->Name());
    return names;
}

TEST(PhysicsDeterminism, TheSameSceneEndsTheSameAndListsTheSameOverlapsEveryRun) {
    std::vector<glm::vec3> first, second;
    const auto a = RunPile(first);
    const auto b = RunPile(second);
    EXPECT_EQ(a, b);
    // Must stop the test on a mismatch, since the loop indexes both vectors by the first one's
    // size.
    ASSERT_EQ(first.size(), second.size());
    // Compares exactly, with no tolerance: the runs must agree to the last bit, not just closely.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
    // Keeps the name comparison from passing on two empty or nearly empty lists.
    EXPECT_GT(a.size(), 3u);
}

TEST_F(QueriesTest, RaycastReportsTheNearestColliderWithPointNormalAndDistance) {
    Floor();
    auto& wall = Object("Wall", {0, 1, 5}, 14).AddComponent<engine::BoxCollider>();
    wall.SetSize({4, 2, 1});
    auto& ball = Ball("Ball", {0, 1, 2}, 0.5f, 3);
    ball.SetUseGravity(false);

    RaycastHit hit;
    // The ball's centre is at z = 2 with radius 0.5, so the ray meets it at 1.5, before the wall's
    // face at 4.5. The normal points back towards the ray's start, hence -1 in z.
    ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->Name(), "Ball");
    EXPECT_EQ(hit.rigidbody, &ball);
    EXPECT_EQ(hit.transform, &ball.GetTransform());
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // Leaves out only the ball's layer, so the ray passes through it to the wall, which has no
    // Rigidbody and reports null.
    ASSERT_TRUE(physics->Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f, ~LayerCollisionMatrix::Bit(3)));
    EXPECT_EQ(hit.gameObject->Name(), "Wall");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(physics->Raycast({0, 1, 0}, {0, 0, 1}, hit, 1.0f));  // too short
    // A zero direction counts as a miss.
    EXPECT_FALSE(physics->Raycast({0, 1, 0}, {0, 0, 0}, hit));        // no direction

    ASSERT_TRUE(physics->Raycast({0, 5, 9}, {0, -3, 0}, hit));  // the length of the direction does not matter
    EXPECT_EQ(hit.gameObject->Name(), "Floor");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    ASSERT_TRUE(physics->Linecast({0, 1, 0}, {0, 1, 10}, hit, ~LayerCollisionMatrix::Bit(3)));
    EXPECT_EQ(hit.gameObject->Name(), "Wall");
    // The segment ends at z = 1, short of the ball's surface at 1.5, so the end point limits the
    // reach.
    EXPECT_FALSE(physics->Linecast({0, 1, 0}, {0, 1, 1}, hit));
}

TEST_F(QueriesTest, CastsSeeOrIgnoreTriggersAsAsked) {
    auto& zone = Object("Zone", {0, 0, 3}).AddComponent<engine::BoxCollider>();
    zone.SetIsTrigger(true);
    Object("Target", {0, 0, 6}).AddComponent<engine::BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->Name(), "Zone");
    ASSERT_TRUE(
        physics->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, engine::kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject->Name(), "Target");
    // The target's near face is at z = 5.5, and the reported distance is how far the centre
    // travels: 5.5 - 0.25 = 5.25.
    ASSERT_TRUE(physics->SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 100.0f, engine::kAllLayers,
                                    QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject->Name(), "Target");
    EXPECT_NEAR(hit.distance, 5.25f, 1e-2f);  // the sphere's centre stops a radius short of the face
}

TEST_F(QueriesTest, SphereAndBoxCastsStopAtTheFirstSurfaceTheyReach) {
    Floor();
    // A roof over a grid cell, as boundary scans look for it with an upward box cast.
    auto& roof = Object("Roof", {0, 3, 0}, 14).AddComponent<engine::BoxCollider>();
    roof.SetSize({1, 0.2f, 1});
    RaycastHit hit;
    // The second argument holds half extents: the box top starts at 0.5 + 0.5 = 1 and the roof's
    // underside is at 2.9, so it travels 1.9. Its left edge at x = 0.2 is still under the roof,
    // which ends at 0.5; from x = 2.0 the edge is at 1.5 and the cast misses.
    ASSERT_TRUE(physics->BoxCast({0.7f, 0.5f, 0}, {0.5f, 0.5f, 1}, {0, 1, 0}, hit, {1, 0, 0, 0}, 5.0f,
                                 LayerCollisionMatrix::Bit(14)));
    EXPECT_EQ(hit.gameObject->Name(), "Roof");
    EXPECT_NEAR(hit.distance, 1.9f, 2e-2f);
    EXPECT_FALSE(physics->BoxCast({2.0f, 0.5f, 0}, {0.5f, 0.5f, 1}, {0, 1, 0}, hit, {1, 0, 0, 0}, 5.0f,
                                  LayerCollisionMatrix::Bit(14)));
    // Shapes already overlapping at the start (the floor under the sphere) are not reported.
    ASSERT_TRUE(physics->SphereCast({0, 0.2f, 0}, 0.5f, {0, 1, 0}, hit));
    EXPECT_EQ(hit.gameObject->Name(), "Roof");
    // The roof's underside at 2.9, less the radius 0.5 and the starting height 0.2, leaves 2.2.
    EXPECT_NEAR(hit.distance, 2.2f, 2e-2f);
}

TEST_F(QueriesTest, StaticGeometryGivesOutwardTrianglesOfStaticSolidsOnTheMask) {
    Floor({0, -0.5f, 0}, {10, 1, 10}, 18);
    Object("OtherLayer", {5, 0, 0}, 3).AddComponent<engine::BoxCollider>();
    Crate("Moving", {0, 3, 0}, {1, 1, 1}, 18);
    auto& trigger = Object("Trigger", {0, 0, 0}, 18).AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    auto& ground = Object("Ground", {20, 0, 0}, 18);
    ground.AddComponent<engine::MeshRenderer>().SetPrimitive(engine::PrimitiveType::Plane);
    ground.AddComponent<engine::MeshCollider>();

    engine::StaticGeometry geometry;
    physics->CollectStaticGeometry(LayerCollisionMatrix::Bit(18), geometry);
    const auto plane = engine::Mesh::SharedPrimitive(engine::PrimitiveType::Plane);
    // One box gives 12 triangles, so 36 indices over 8 shared corners. The total leaves room for
    // Floor and the plane only: the others drop out by layer, by having a Rigidbody or by being a
    // trigger.
    ASSERT_EQ(geometry.indices.size(), 36u + plane->Triangles().size());
    ASSERT_EQ(geometry.vertices.size(), 8u + plane->Vertices().size());
    int upward = 0;
    for (size_t i = 0; i < geometry.indices.size(); i += 3) {
        const glm::vec3 a = geometry.vertices[geometry.indices[i]];
        const glm::vec3 b = geometry.vertices[geometry.indices[i + 1]];
        const glm::vec3 c = geometry.vertices[geometry.indices[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const glm::vec3 middle = (a + b + c) / 3.0f;
        // This checks the winding. With outward triangles the floor's underside at y = -1 faces
        // down and its sides have no upward part, so only top faces pass. Inward winding would
        // lose them and make the count below too small.
        if (n.y > 0.0f && middle.y > -0.01f) {
            ++upward;
            EXPECT_NEAR(middle.y, 0.0f, 1e-4f);  // the floor's top face and the plane, both at y = 0
        }
    }
    EXPECT_EQ(upward, 2 + static_cast<int>(plane->Triangles().size() / 3));
    // The plane is 10 wide and centred at x = 20, so its edge near 25 shows that vertices come out
    // in world space.
    EXPECT_GE(std::ranges::max(geometry.vertices, {}, [](const glm::vec3& v) { return v.x; }).x, 24.9f);
}

TEST_F(QueriesTest, AMeshColliderTakesItsRenderersMeshAndIsHitOnItsTriangles) {
    auto& ground = Object("Terrain", {0, 0, 0}, 18);
    ground.GetTransform().SetLocalScale({2, 1, 2});
    ground.AddComponent<engine::MeshRenderer>().SetPrimitive(engine::PrimitiveType::Plane);
    auto& mesh = ground.AddComponent<engine::MeshCollider>();
    ASSERT_NE(mesh.SharedMesh(), nullptr);
    RaycastHit hit;
    // Unscaled, the plane reaches only 5 from its centre; the scale of 2 takes it to 10, past x =
    // 9.
    ASSERT_TRUE(physics->Raycast({9, 4, 9}, {0, -1, 0}, hit));  // inside the plane only once scaled
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh.GetBounds().Size().x, 20.0f, 1e-3f);
}

TEST_F(QueriesTest, BoundsFollowTheTransformAndARemovedColliderIsNoLongerFound) {
    auto& actor = Object("Actor", {2, 0, 0});
    actor.GetTransform().SetLocalScale({1, 1.5f, 1});
    auto& capsule = actor.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0, 0.9f, 0});
    const engine::Bounds bounds = capsule.GetBounds();
    // The scale of 1.5 acts on both height and centre: 1.8 becomes 2.7 and 0.9 becomes 1.35, so
    // the lower end stays at y = 0.
    EXPECT_NEAR(bounds.Size().y, 2.7f, 1e-4f);
    EXPECT_NEAR(bounds.Min().y, 0.0f, 1e-4f);
    const glm::vec3 nearest = capsule.ClosestPointOnBounds({0, 1, 0});
    // The side nearest the point is at 2 - 0.25 = 1.75; y = 1 is already within the bounds and is
    // kept.
    EXPECT_NEAR(nearest.x, 1.75f, 1e-4f);
    EXPECT_NEAR(nearest.y, 1.0f, 1e-4f);

    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 2.5f, 0}, {1, 0, 0}, hit));  // high up: only once scaled
    EXPECT_EQ(hit.collider, &capsule);
    actor.RemoveComponent(capsule);
    // The ray is tried again only after a step, so this does not show what a query finds between
    // the removal and that step.
    world.Step(0.02f);
    EXPECT_FALSE(physics->Raycast({0, 2.5f, 0}, {1, 0, 0}, hit));
}

}  // namespace
