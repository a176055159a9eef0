/*
 * Puts rigid bodies through falls, impulses, teleports, layer switches, deactivation and bad
 * input, then checks where they end up, how fast they move and what they report. A test builds its
 * objects with the fixture's helpers, changes a body or its transform, advances the simulation
 * with Steps and reads the results back from the transform, the body or a Recorder. The expected
 * numbers rest on a fixed step of 0.02 s, so 50 steps are one second. Impulses and reactivation
 * are also checked before the next step, because their effect on velocity must be immediate.
 */
#include "PhysicsFixture.h"

#include "engine/log/Log.h"
#include "engine/scene/ObjectDesc.h"

#include <functional>
#include <limits>

namespace {

using namespace physics_test;

class BodiesTest : public PhysicsFixture {};

// Casts no ray; it reads the body's own state. A NaN taken in at one step spreads to the following
// ones, so a single look at the end is enough to reveal it.
void RaycastHitFinite(const engine::Rigidbody& body) {
    const glm::vec3 p = body.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(body.Velocity().x));
}

TEST_F(BodiesTest, ABallDroppedOntoTheFloorComesToRestOnIt) {
    Floor();
    auto& ball = Ball("Ball", {0, 4, 0});
    // Falling the 3.5 m from 4 to 0.5 takes about 0.85 s, or 43 steps; the remainder of the 150 is
    // for settling.
    Steps(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(ball.Velocity()), 0.05f);
}

TEST_F(BodiesTest, AnExplosionThrowsABoxAwayFromTheOriginAndTheUpwardModifierLiftsIt) {
    Floor();
    auto& flat = Crate("Flat", {3, 0.5f, 0});
    auto& lifted = Crate("Lifted", {-3, 0.5f, 0});
    auto& far = Crate("Far", {0, 0.5f, 9});
    // Lets the crates settle on the floor first, so the velocities read below come from the
    // explosion alone.
    Steps(5);
    flat.AddExplosionForce(10.0f, {0, 0.5f, 0}, 6.0f, 0.0f, engine::ForceMode::Impulse);
    lifted.AddExplosionForce(10.0f, {0, 0.5f, 0}, 6.0f, 2.0f, engine::ForceMode::Impulse);
    far.AddExplosionForce(10.0f, {0, 0.5f, 0}, 6.0f, 2.0f, engine::ForceMode::Impulse);
    // No step runs between the impulses and these checks, so the velocity has to change within the
    // call itself.
    EXPECT_GT(flat.Velocity().x, 3.0f);
    EXPECT_NEAR(flat.Velocity().y, 0.0f, 1e-3f);
    EXPECT_LT(lifted.Velocity().x, -3.0f);
    EXPECT_GT(lifted.Velocity().y, 1.0f);
    EXPECT_LT(glm::length(far.Velocity()), 1e-3f);  // beyond the radius
    // Nearer means harder: the fall-off is linear from the body's nearest point.
    auto& close = Crate("Close", {1.5f, 0.5f, -4});
    close.AddExplosionForce(10.0f, {0, 0.5f, -4}, 6.0f, 0.0f, engine::ForceMode::Impulse);
    // The crate is 1 m wide, so its near face is 1 m from the origin of the blast: 10 * (1 - 1/6)
    // = 8.33 m/s. The face of flat is at 2.5 m, giving 5.83 m/s, and its velocity is still
    // untouched because no step has run since.
    EXPECT_NEAR(close.Velocity().x, 10.0f * (1.0f - 1.0f / 6.0f), 0.05f);
    EXPECT_NEAR(flat.Velocity().x, 10.0f * (1.0f - 2.5f / 6.0f), 0.05f);
}

TEST_F(BodiesTest, ForcesActOverOneStepAndImpulsesAtOnceBothScaledByTheMass) {
    struct Case {
        engine::ForceMode mode;
        float mass;
        float expected;  // m/s after one step
    };
    // A force of 10 on mass 2 over one 0.02 s step gives 0.1 m/s. As an impulse the same 10 gives
    // 5 m/s at mass 2 and 20 m/s at mass 0.5, with no step length involved.
    const Case cases[] = {{engine::ForceMode::Force, 2.0f, 10.0f / 2.0f * 0.02f},
                          {engine::ForceMode::Impulse, 2.0f, 10.0f / 2.0f},
                          {engine::ForceMode::Impulse, 0.5f, 10.0f / 0.5f}};
    float z = 0.0f;
    for (const Case& c : cases) {
        // Each body gets its own lane 5 m further along z, high up and without gravity, so nothing
        // but the applied force can alter its velocity.
        auto& body = Crate("Body", {0, 10, z += 5.0f});
        body.SetUseGravity(false);
        body.SetMass(c.mass);
        body.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f);
        Steps(1);  // a force is spent in its step
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f);
    }
    auto& kinematic = Crate("Kinematic", {0, 10, -5});
    kinematic.SetIsKinematic(true);
    kinematic.AddForce({10, 0, 0}, engine::ForceMode::Impulse);
    Steps(1);
    // Compared exactly: a kinematic body must ignore both the impulse and gravity, not merely move
    // very little.
    EXPECT_EQ(kinematic.GetTransform().Position(), glm::vec3(0, 10, -5));
}

TEST_F(BodiesTest, FrozenAxesStayPutUnderForcesAndCollisions) {
    // One row per constraint mask: upright says whether the box ends almost unrotated, fallsFree
    // whether it ends below y = -1, well under the ledge.
    struct Case {
        int constraints;
        bool upright;
        bool fallsFree;
    };
    // Over a ledge a spinning box tips and falls; rotation frozen it stays level on the ledge,
    // also with its height frozen (as the characters are); 80 stops the tipping (about Z) but
    // keeps the spin about Y.
    const Case cases[] = {{engine::RigidbodyConstraints::None, false, true},
                          {engine::RigidbodyConstraints::FreezeRotation, true, false},
                          {116, true, false},
                          {80, false, false}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constraints);
        const float z = 10.0f * static_cast<float>(index++);
        Floor({0, -0.5f, z}, {2, 1, 2});
        // The ledge ends at x = 1 and the box's centre is at 1.3, so only the strip from 0.8 to 1
        // is supported. A box free to rotate must tip over the edge, while one that cannot rotate
        // stays up on that strip.
        auto& box = Crate("Box", {1.3f, 0.5f, z});
        box.SetConstraints(c.constraints);
        box.SetAngularVelocity({0, 5, 0});
        box.SetVelocity({0, 0, 0});
        Steps(100);
        const glm::quat r = box.GetTransform().Rotation();
        // The w of a rotation is the cosine of half its angle, so above 0.999 means turned by less
        // than about 5 degrees. The absolute value is needed because a quaternion and its negative
        // are the same rotation.
        EXPECT_EQ(std::abs(r.w) > 0.999f, c.upright) << r.w;
        EXPECT_EQ(box.GetTransform().Position().y < -1.0f, c.fallsFree);
        EXPECT_EQ(box.Constraints(), c.constraints);
    }
}

TEST_F(BodiesTest, LayersSwitchedOffPassThroughEachOtherFromThenOn) {
    // The floor has a layer of its own, so switching off 19 against 19 separates the crates from
    // each other but still leaves them something to land on.
    Floor({0, -0.5f, 0}, {40, 1, 40}, 18);
    auto& lower = Crate("Lower", {0, 0.5f, 0}, {1, 1, 1}, 19);
    auto& upper = Crate("Upper", {0, 1.5f, 0}, {1, 1, 1}, 19);
    auto& seen = upper.Owner().AddComponent<Recorder>();
    Steps(30);
    EXPECT_NEAR(upper.GetTransform().Position().y, 1.5f, 0.02f);  // stacked
    // The crates are already touching here, so the switch has to end an existing contact as well
    // as prevent new ones. Afterwards both rest on the floor in the same place.
    physics->IgnoreLayerCollision(19, 19);
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(19, 19));
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(19, 18));
    Steps(60);
    EXPECT_NEAR(upper.GetTransform().Position().y, 0.5f, 0.02f);  // fell through to the floor
    EXPECT_NEAR(lower.GetTransform().Position().y, 0.5f, 0.02f);
    // Created after the switch, this crate shows that the setting also holds for bodies added
    // later: it drops through the other two.
    auto& late = Crate("Late", {0, 3, 0}, {1, 1, 1}, 19);
    Steps(60);
    EXPECT_NEAR(late.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(seen.Count("hit Lower"), 1);  // only from before the switch
    EXPECT_EQ(seen.Count("hit Late"), 0);
}

TEST_F(BodiesTest, GameCodeMovesKinematicBodiesAndTeleportsDynamicOnesKeepingTheirVelocity) {
    auto& kinematic = Crate("Platform", {0, 0, 0});
    kinematic.SetIsKinematic(true);
    auto& dynamic = Crate("Free", {0, 5, 10});
    dynamic.SetUseGravity(false);
    dynamic.SetVelocity({1, 0, 0});
    Steps(1);
    kinematic.GetTransform().SetPosition({4, 0, 0});
    dynamic.GetTransform().SetPosition({-10, 5, 10});
    Steps(1);
    engine::RaycastHit hit;
    // The ray goes down at x = 4, where the platform was not before, so a hit proves that its
    // collider followed the transform.
    ASSERT_TRUE(physics->Raycast({4, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, &kinematic);
    // Writing the transform moves a dynamic body without touching its velocity, so one step later
    // it is 1 m/s * 0.02 s past the new place.
    EXPECT_NEAR(dynamic.GetTransform().Position().x, -10.0f + 0.02f, 1e-3f);
    EXPECT_NEAR(dynamic.Velocity().x, 1.0f, 1e-3f);

    // Switched to dynamic at run time, it falls; back to kinematic, it hangs where it is.
    kinematic.SetIsKinematic(false);
    // Ten steps are 0.2 s, enough to fall about 0.2 m.
    Steps(10);
    EXPECT_LT(kinematic.GetTransform().Position().y, -0.1f);
    kinematic.SetIsKinematic(true);
    const float y = kinematic.GetTransform().Position().y;
    Steps(10);
    EXPECT_EQ(kinematic.GetTransform().Position().y, y);
    kinematic.SetIsKinematic(false);
    kinematic.SetUseGravity(false);
    // With gravity off and the velocity cleared, any further movement would have to be left over
    // from the earlier fall.
    kinematic.SetVelocity({0, 0, 0});
    Steps(10);
    EXPECT_NEAR(kinematic.GetTransform().Position().y, y, 1e-4f);
}

// A pooled object is switched off and on many times: each time back it must be a fresh body.
TEST_F(BodiesTest, ABodySwitchedOffAndOnAgainStartsAtRestWhereItsObjectIsAndCollidesAgain) {
    auto& wall = Object("Wall", {0, 1, 5}).AddComponent<engine::BoxCollider>();
    wall.SetSize({4, 2, 0.2f});
    auto& ball = Ball("Ball", {0, 1, 0}, 0.25f);
    auto& seen = ball.Owner().AddComponent<Recorder>();
    ball.SetUseGravity(false);
    ball.SetVelocity({0, 0, 10});
    // The ball covers 0.2 m a step and has 4.65 m to go before its surface meets the wall's face
    // at z = 4.9, so it arrives after about 24 steps.
    Steps(40);
    ASSERT_EQ(seen.Count("hit Wall"), 1);

    // Falling fast when switched off, it comes back at rest where its object was put.
    ball.SetUseGravity(true);
    ball.GetTransform().SetPosition({0, 20, 0});
    // In 0.6 s of free fall it reaches about 5.9 m/s, a speed that would be plain to see if it
    // survived the switch.
    Steps(30);
    ASSERT_LT(ball.Velocity().y, -5.0f);
    ball.Owner().SetActive(false);
    ball.GetTransform().SetPosition({0, 1, 0});
    ball.Owner().SetActive(true);
    // Checked before any step: switching the object on must itself clear the velocity and take the
    // position from the transform, which was moved while the body was off.
    EXPECT_EQ(ball.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(ball.Position(), glm::vec3(0, 1, 0));
    Steps(1);
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.02f, 1e-3f) << "one step of gravity from rest";
    EXPECT_NEAR(ball.GetTransform().Position().z, 0.0f, 1e-4f);

    // Off again with no motion left, then thrown: it meets the wall as a new contact.
    ball.Owner().SetActive(false);
    // Set while the body is off, this must still count once it is back; otherwise the ball would
    // fall during the five steps below.
    ball.SetUseGravity(false);
    ball.GetTransform().SetPosition({0, 1, 0});
    ball.Owner().SetActive(true);
    Steps(5);
    EXPECT_NEAR(glm::length(ball.GetTransform().Position() - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    ball.AddForce({0, 0, 10}, engine::ForceMode::Impulse);
    Steps(40);
    // The first contact must have been forgotten when the ball was switched off, or this meeting
    // would pass for its continuation and go unreported.
    EXPECT_EQ(seen.Count("hit Wall"), 2);
    EXPECT_NEAR(ball.GetTransform().Position().z, 4.9f - 0.25f, 0.05f);
}

// The shape kept while a collider is off serves again only if nothing about it changed.
TEST_F(BodiesTest, AColliderResizedWhileSwitchedOffComesBackAtItsNewSize) {
    auto& wall = Object("Wall", {0, 1, 5}).AddComponent<engine::BoxCollider>();
    wall.SetSize({4, 2, 0.2f});
    auto& ball = Ball("Ball", {0, 1, 0}, 0.25f);
    ball.SetUseGravity(false);
    Steps(1);
    ball.Owner().SetActive(false);
    ball.Owner().GetComponent<engine::SphereCollider>()->SetRadius(1.0f);
    ball.Owner().SetActive(true);
    ball.SetVelocity({0, 0, 5});
    Steps(60);
    // With the new radius the ball stops at z = 3.9. The old radius of 0.25 would let it go on to
    // 4.65, far outside the tolerance.
    EXPECT_NEAR(ball.GetTransform().Position().z, 4.9f - 1.0f, 0.05f);
}

TEST_F(BodiesTest, BadValuesAreRefusedWithALineNamingObjectAndFieldAndTheOldValueStays) {
    Floor();
    auto& body = Crate("Crate.destructible", {0, 1, 0});
    auto& box = *body.Owner().GetComponent<engine::BoxCollider>();
    auto& capsuleObject = Object("Capsule", {5, 1, 0});
    auto& capsule = capsuleObject.AddComponent<engine::CapsuleCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Pairs one bad write with the text expected in the log after the "Physics: " prefix.
    struct Case {
        const char* line;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"\"Crate.destructible\": Rigidbody refused mass = 0", [&] { body.SetMass(0.0f); }},
        {"\"Crate.destructible\": Rigidbody refused mass = -2", [&] { body.SetMass(-2.0f); }},
        {"\"Crate.destructible\": Rigidbody refused mass = nan", [&] { body.SetMass(nan); }},
        {"\"Crate.destructible\": Rigidbody refused drag = -1", [&] { body.SetDrag(-1.0f); }},
        {"\"Crate.destructible\": Rigidbody refused velocity = (nan, 0, 0)",
         [&] {
             body.SetVelocity({nan, 0, 0});
         }},
        {"\"Crate.destructible\": Rigidbody refused force = (0, inf, 0)",
         [&] {
             body.AddForce({0, inf, 0}, engine::ForceMode::Impulse);
         }},
        {"\"Crate.destructible\": Rigidbody refused constraints = 1", [&] { body.SetConstraints(1); }},
        {"\"Crate.destructible\": Rigidbody refused collisionDetectionMode = 7",
         [&] { body.SetCollisionDetectionModeValue(7); }},
        {"\"Crate.destructible\": engine::BoxCollider refused size = (1, 0, 1)",
         [&] {
             box.SetSize({1, 0, 1});
         }},
        {"\"Crate.destructible\": engine::BoxCollider refused size = (1, -1, 1)",
         [&] {
             box.SetSize({1, -1, 1});
         }},
        {"\"Crate.destructible\": engine::BoxCollider refused center = (nan, 0, 0)",
         [&] {
             box.SetCenter({nan, 0, 0});
         }},
        {"\"Capsule\": engine::CapsuleCollider refused radius = 0", [&] { capsule.SetRadius(0.0f); }},
        {"\"Capsule\": engine::CapsuleCollider refused height = -1", [&] { capsule.SetHeight(-1.0f); }},
        {"\"Capsule\": engine::CapsuleCollider refused direction = 3", [&] { capsule.SetDirection(3); }},
        {"\"Crate.destructible\": refused position (nan, 1, 0), the body stays where it was",
         [&] {
             body.GetTransform().SetPosition({nan, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh capture for each case, so that a line logged by an earlier one cannot satisfy
        // the check.
        engine::LogCapture log;
        c.apply();
        // The bad position is written to the transform rather than to the body, so physics needs
        // steps to come across it.
        Steps(2);
        EXPECT_TRUE(log.Contains(std::string("Physics: ") + c.line))
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    // These are the values from before the loop: after all the refusals, none may have changed,
    // not even partly.
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(body.Drag(), 0.0f);
    EXPECT_EQ(body.Constraints(), 0);
    EXPECT_EQ(box.Size(), glm::vec3(1.0f));
    EXPECT_EQ(box.Center(), glm::vec3(0.0f));
    EXPECT_EQ(capsule.Radius(), 0.5f);
    EXPECT_EQ(capsule.Height(), 2.0f);
    EXPECT_EQ(capsule.Direction(), 1);
    // The body went on from where it was, and rests on the floor, finite.
    body.GetTransform().SetPosition({0, 1, 0});
    Steps(50);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.02f);
    RaycastHitFinite(body);
}

TEST_F(BodiesTest, TemplatesCarryThePhysicsComponentsWithTheirFields) {
    Floor();
    const nlohmann::json data = {
        {"name", "Crate.destructible"},
        {"components",
         {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 2, 1}}, {"center", {0, 1, 0}}}}},
          {{"type", "Rigidbody"},
           {"fields",
            {{"mass", 5.0}, {"drag", 0.5}, {"constraints", 112}, {"collisionDetectionMode", 1}}}}}}};
    engine::ObjectDesc desc;
    engine::DescError error;
    ASSERT_TRUE(engine::ParseObjectDesc(data, world.Registry(), "test", desc, error)) << error.message;
    engine::InstantiateOptions at;
    at.position = glm::vec3(0, 3, 0);
    auto& crate = world.Instantiate(desc, at);
    auto* body = crate.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Mass(), 5.0f);
    EXPECT_EQ(body->Constraints(), 112);
    EXPECT_EQ(body->GetCollisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
    Steps(100);
    // A height of 2 around a centre 1 above the origin puts the box's underside at the origin, so
    // the object rests at y = 0. If the center field were ignored, it would rest at y = 1.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.0f, 0.02f);  // the box reaches down from its centre
}

}  // namespace
