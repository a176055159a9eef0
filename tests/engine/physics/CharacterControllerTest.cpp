/*
 * Checks a character controller that is moved by a displacement per call, not by a velocity: how
 * it slides along walls, climbs steps, stops at bodies and refuses bad input. Walker builds the
 * same character for the tests that use a controller, and Walk alternates one Move with one fixed
 * step, so contacts are processed as the character advances. Results are read from the transform,
 * the collision flags, a Recorder or the log. One test uses no controller and drives a dynamic
 * body by writing its velocity, for comparison with the same floor and constraints.
 */
#include "PhysicsFixture.h"

#include "engine/log/Log.h"

#include <glm/gtx/quaternion.hpp>

#include <limits>

namespace {

using namespace physics_test;

class CharacterControllerTest : public PhysicsFixture {
protected:
    // The player's proportions: 1.75 m tall, 0.25 m radius, feet at the object's origin.
    engine::CharacterController& Walker(glm::vec3 at, float stepOffset = 0.3f) {
        auto& o = Object("Player", at, 19);
        auto& c = o.AddComponent<engine::CharacterController>();
        c.SetRadius(0.25f);
        c.SetHeight(1.75f);
        // Half the height of 1.75, which puts the bottom of the capsule at the object's origin.
        c.SetCenter({0, 0.875f, 0});
        c.SetStepOffset(stepOffset);
        c.SetSkinWidth(0.02f);
        return c;
    }
    // Moves once per frame, one fixed step a frame.
    void Walk(engine::CharacterController& c, glm::vec3 perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            c.Move(perFrame);
            Steps(1);
        }
    }
};

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Floor();
    auto& wall = Object("Wall", {0, 1, 2}).AddComponent<engine::BoxCollider>();
    wall.SetSize({20, 2, 0.5f});
    auto& c = Walker({0, 0, 0});
    // Asks for 3 m along each axis. The wall stops z at about 1.5 after half the frames, while x
    // goes on to nearly 3, so the limit of 2.5 allows only a small loss from the sliding.
    Walk(c, glm::vec3(0.05f, 0, 0.05f), 60);
    const glm::vec3 p = c.GetTransform().Position();
    EXPECT_LT(p.z, 1.75f - 0.25f + 0.01f);  // stopped by the wall's face at z = 1.75
    EXPECT_GT(p.z, 1.4f);
    EXPECT_GT(p.x, 2.5f);  // kept moving along it
    EXPECT_NEAR(p.y, 0.0f, 0.03f);
    // Still set at the end because the last move, too, pressed into the wall.
    EXPECT_TRUE(c.Flags() & engine::CollisionFlags::Sides);
}

TEST_F(CharacterControllerTest, ClimbsAStepBelowItsStepOffsetButNotAboveIt) {
    struct Case {
        float step;
        bool climbs;
    };
    // The step offset is 0.3, so 0.28 lies just within it and 0.4 is the first height that must
    // block.
    const Case cases[] = {{0.15f, true}, {0.28f, true}, {0.4f, false}, {0.8f, false}};
    int lane = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        const float x = 5.0f * static_cast<float>(lane++);
        Floor({x, -0.5f, 0}, {2, 1, 20});
        auto& step = Object("Step", {x, k.step * 0.5f, 3}).AddComponent<engine::BoxCollider>();
        step.SetSize({2, k.step, 2});
        auto& c = Walker({x, 0, 0});
        // The walk covers 3.5 m and the step reaches from z = 2 to 4, so a character that climbs
        // it ends up standing on top, not beyond it.
        Walk(c, {0, 0, 0.05f}, 70);
        const glm::vec3 p = c.GetTransform().Position();
        if (k.climbs) {
            EXPECT_GT(p.z, 2.5f);
            EXPECT_NEAR(p.y, k.step, 0.03f);  // standing on top of it
            EXPECT_TRUE(c.IsGrounded());
        } else {
            EXPECT_LT(p.z, 2.0f - 0.25f + 0.01f);  // stopped at its face
            EXPECT_NEAR(p.y, 0.0f, 0.03f);
        }
    }
}

TEST_F(CharacterControllerTest, NeverPassesThroughABodyAndItsOwnBodyFollowsWithoutDrift) {
    Floor();
    auto& crate = Crate("Crate", {0, 0.5f, 3});
    crate.SetMass(50.0f);
    // The player carries a dynamic body too, frozen in height and rotation, and a capsule.
    auto& c = Walker({0, 0, 0});
    auto& capsule = c.Owner().AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(1.75f);
    // The capsule's underside is at 0.93 - 0.875 = 0.055, so the body's own collider hangs clear
    // of the floor while its height is frozen.
    capsule.SetCenter({0, 0.93f, 0});
    auto& body = c.Owner().AddComponent<engine::Rigidbody>();
    body.SetMass(3.0f);
    body.SetConstraints(116);
    auto& seen = c.Owner().AddComponent<Recorder>();

    Walk(c, {0, 0, 0.05f}, 80);
    const glm::vec3 stopped = c.GetTransform().Position();
    // The 80 frames ask for 4 m, but the crate's face at z = 2.5 less the radius of 0.25 must hold
    // the character at 2.25.
    EXPECT_LT(stopped.z, 3.0f - 0.5f - 0.25f + 0.01f);  // at the crate's face, not in it
    EXPECT_GT(stopped.z, 2.0f);
    EXPECT_EQ(seen.Count("hit Crate"), 1);
    Steps(50);  // standing still: the body neither pushes nor drifts
    const glm::vec3 after = c.GetTransform().Position();
    EXPECT_NEAR(glm::length(after - stopped), 0.0f, 1e-3f);
    EXPECT_NEAR(body.Position().z, after.z, 1e-4f);
    EXPECT_NEAR(crate.GetTransform().Position().z, 3.0f, 0.01f);
}

TEST_F(CharacterControllerTest, ABodyWhoseVelocityIsWrittenEveryFrameMovesAtThatVelocity) {
    // An enemy: a dynamic body driven by its animation's velocity, frozen like the content's.
    Floor();
    auto& o = Object("Enemy", {0, 0, 0}, 16);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.26f);
    capsule.SetHeight(1.9f);
    capsule.SetCenter({0, 1.0f, 0});
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetMass(100.0f);
    body.SetConstraints(116);
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 v = body.Velocity();
        // Only the horizontal part is replaced; the vertical speed is read back and passed on, so
        // the write does not override what the simulation made of it. Over 50 steps, 2 m/s gives
        // the 2 m expected below.
        body.SetVelocity({2.0f, v.y, 0.0f});
        Steps(1);
    }
    const glm::vec3 p = o.GetTransform().Position();
    EXPECT_NEAR(p.x, 2.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::angle(o.GetTransform().Rotation()), 0.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, RefusesBadMovesAndSettingsAndSkipsTinyMoves) {
    Floor();
    auto& c = Walker({0, 0, 0});
    // Set above the 0.005 m move made further down, which therefore has to leave the position
    // exactly at zero.
    c.SetMinMoveDistance(0.01f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::LogCapture log;
    EXPECT_EQ(c.Move({nan, 0, 0}), engine::CollisionFlags::None);
    c.SetRadius(-1.0f);
    c.SetSlopeLimit(200.0f);
    c.SetStepOffset(nan);
    c.Move({0.005f, 0, 0});
    EXPECT_EQ(c.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains("Physics: \"Player\": engine::CharacterController refused move = (nan, 0, 0)"));
    EXPECT_TRUE(log.Contains("Physics: \"Player\": engine::CharacterController refused radius = -1"));
    EXPECT_TRUE(log.Contains("Physics: \"Player\": engine::CharacterController refused slopeLimit = 200"));
    EXPECT_TRUE(log.Contains("Physics: \"Player\": engine::CharacterController refused stepOffset = nan"));
    // The radius and step offset are those given by Walker; the slope limit was not set in this
    // test, so 45 is its starting value.
    EXPECT_EQ(c.Radius(), 0.25f);
    EXPECT_EQ(c.SlopeLimit(), 45.0f);
    EXPECT_EQ(c.StepOffset(), 0.3f);
}

}  // namespace
