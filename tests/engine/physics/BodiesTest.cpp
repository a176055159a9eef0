#include "PhysicsFixture.h"

#include "engine/log/Log.h"

namespace {

using namespace physics_test;

class BodiesTest : public PhysicsFixture {};

TEST_F(BodiesTest, ABallDroppedOntoTheFloorComesToRestOnIt) {
    Floor();
    auto& ball = Ball("Ball", {0, 4, 0});
    Steps(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(ball.Velocity()), 0.05f);
}

}  // namespace
