// The aim rig's solvers on the packaged humanoid robot, after its idle pose has played.

#include "engine/log/Log.h"
#include "tests/support/RigWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Bone paths by object name, starting below the robot itself, as its Find takes them.
constexpr const char* kHand = "Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R";
constexpr const char* kHead = "Root/Hips/Spine_01/Spine_02/Spine_03/Neck/Head";

// Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN,
// hence the clamp. Neither vector may have zero length, as normalize would divide by zero.
float DegreesBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class IkSolversTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The robot stands away from the origin, so the tests must carry points from its space to
        // the world with TransformPoint.
        robot = &rig.Robot({1, 0, 2}, 30);
        // A few frames let the idle animation pose the bones before a test reads or solves them.
        for (int i = 0; i < 3; ++i) rig.world.Step(1.0f / 30.0f);
        aim = robot->GetComponent<AimIK>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `aim`
        // unchecked.
        ASSERT_NE(aim, nullptr);
        target = &rig.world.CreateGameObject("Target");
    }

    // Where the aimed axis points, and where it should.
    [[nodiscard]] float AimError(const glm::vec3& point) const {
        // The aimed axis is the hand's local -Y. The wanted direction starts at the hand's present
        // position, because solving the arm may move the hand as well.
        const Transform& hand = robot->Find(kHand)->GetTransform();
        return DegreesBetween(hand.Rotation() * glm::vec3(0, -1, 0), point - hand.Position());
    }

    testing::RigWorld rig;
    GameObject* robot = nullptr;
    AimIK* aim = nullptr;
    GameObject* target = nullptr;
};

TEST_F(IkSolversTest, TheAimSolverPointsTheAimedTransformAtTargetsInFront) {
    const Transform& body = robot->GetTransform();
    struct Case {
        const char* name;
        glm::vec3 local;  // in the robot's space
    };
    for (const Case& c :
         {Case{"straight ahead", {0.2f, 1.4f, 4.0f}}, Case{"to the left and low", {-1.5f, 0.6f, 3.0f}},
          Case{"to the right and high", {2.0f, 2.8f, 3.0f}}}) {
        SCOPED_TRACE(c.name);
        const glm::vec3 point = body.TransformPoint(c.local);
        target->GetTransform().SetPosition(point);
        aim->SetTarget(target);
        aim->SetIKPositionWeight(1.0f);
        // The solver runs inside the step, so target and weight have to be set before it.
        rig.world.Step(1.0f / 30.0f);
        EXPECT_LT(AimError(point), 4.0f);
    }
    // Weight 0 leaves the animated pose alone; a point without a target is aimed at as well.
    aim->SetTarget(nullptr);
    aim->SetIKPositionWeight(0.0f);
    // The aimed pose of the last case must not linger: at weight 0 this step has to bring the idle
    // arm back, more than 30 degrees off the point.
    rig.world.Step(1.0f / 30.0f);
    const glm::vec3 ahead = body.TransformPoint({0.0f, 1.2f, 5.0f});
    EXPECT_GT(AimError(ahead), 30.0f) << "the idle arm hangs down";
    // With the target cleared above, the position given here is what the solver aims at.
    aim->SetIKPosition(ahead);
    aim->SetIKPositionWeight(1.0f);
    rig.world.Step(1.0f / 30.0f);
    EXPECT_LT(AimError(ahead), 4.0f);
}

TEST_F(IkSolversTest, HandEffectorsReachAndTheRightHandKeepsItsRotation) {
    auto* limbs = robot->GetComponent<LimbIK>();
    ASSERT_NE(limbs, nullptr);
    // From here the limbs are solved only when the test calls UpdateSolver, so no frame replays
    // the animation between the reading before and the checks after.
    limbs->autoUpdate = false;
    Transform& left = *limbs->LeftHandBone();
    Transform& right = *limbs->RightHandBone();
    const glm::vec3 reachable = robot->GetTransform().TransformPoint({-0.15f, 1.3f, 0.35f});
    // Copied by value before the solve, because the solver writes to this same transform.
    const glm::quat rightBefore = right.Rotation();
    limbs->leftHand.position = reachable;
    limbs->leftHand.positionWeight = 1.0f;
    limbs->rightHand.position = robot->GetTransform().TransformPoint({0.3f, 1.2f, 0.3f});
    limbs->rightHand.positionWeight = 1.0f;
    limbs->rightArmMaintainRotationWeight = 1.0f;
    int postUpdates = 0;
    // The callback refers to a local variable, so the solver must not run again after this test
    // body ends.
    limbs->onPostUpdate.push_back([&] { ++postUpdates; });
    limbs->UpdateSolver();
    EXPECT_LT(glm::length(left.Position() - reachable), 0.01f);
    EXPECT_LT(glm::length(right.Position() - limbs->rightHand.position), 0.01f);
    // inverse(before) * after is the identity when nothing turned, so its angle is the change in
    // rotation.
    EXPECT_LT(glm::degrees(glm::angle(glm::inverse(rightBefore) * right.Rotation())), 0.5f);
    EXPECT_EQ(postUpdates, 1);

    // Out of reach: the arm stretches towards the point without tearing the chain apart.
    const glm::vec3 far = robot->GetTransform().TransformPoint({-0.2f, 1.3f, 3.0f});
    limbs->leftHand.position = far;
    limbs->UpdateSolver();
    // Climbs two parents from the left hand, so `elbow` is the joint above the hand's own parent,
    // and the line from it to the hand spans the whole arm.
    const Transform& elbow = *left.Owner().Parent()->GetTransform().Owner().GetTransform().Parent();
    // The bone between the hand and its parent keeps its length of 0.25, however far away the
    // point is.
    EXPECT_NEAR(glm::length(left.Position() - left.Owner().Parent()->GetTransform().Position()), 0.25f,
                1e-3f);
    // A fully stretched arm is straight, so it must lie along the line to the point it cannot
    // reach.
    EXPECT_LT(DegreesBetween(left.Position() - elbow.Position(), far - elbow.Position()), 3.0f);
}

TEST_F(IkSolversTest, LookTurnsTheHeadRecoilKicksAndDiesAwayHitsPushAndFade) {
    auto* look = robot->GetComponent<LookIK>();
    ASSERT_NE(look, nullptr);
    const Transform& head = robot->Find(kHead)->GetTransform();
    const glm::vec3 side = robot->GetTransform().TransformPoint({2.0f, 1.6f, 2.0f});
    look->SetIKPosition(side);
    rig.world.Step(1.0f / 30.0f);
    EXPECT_LT(DegreesBetween(head.Forward(), side - head.Position()), 5.0f);

    auto* recoil = robot->GetComponent<RecoilIK>();
    ASSERT_NE(recoil, nullptr);
    aim->SetIKPosition(robot->GetTransform().TransformPoint({0, 1.4f, 5.0f}));
    aim->SetIKPositionWeight(1.0f);
    rig.world.Step(1.0f / 30.0f);
    // Taken after a step at full aim weight, so that the kick is what sets the next reading apart.
    const glm::vec3 steady = robot->Find(kHand)->GetTransform().Rotation() * glm::vec3(0, -1, 0);
    recoil->Fire(3.0f);
    // The kick is readable as soon as Fire returns. The steps that follow apply it to the pose and
    // let it decay.
    EXPECT_FLOAT_EQ(recoil->CurrentDegrees(), 12.0f);
    // One short frame measures the kick before much of it has died away.
    rig.world.Step(1.0f / 60.0f);
    const glm::vec3 kicked = robot->Find(kHand)->GetTransform().Rotation() * glm::vec3(0, -1, 0);
    // For a nearly level unit vector, a rise of 0.05 in y is about 3 degrees.
    EXPECT_GT(kicked.y, steady.y + 0.05f) << "the muzzle goes up";
    aim->LinkRecoil(recoil);
    EXPECT_TRUE(recoil->Linked());
    // One second of frames lets the recoil run out, after which the aim has to be back within its
    // usual 4 degrees.
    for (int i = 0; i < 30; ++i) rig.world.Step(1.0f / 30.0f);
    EXPECT_LT(recoil->CurrentDegrees(), 0.05f);
    EXPECT_LT(AimError(robot->GetTransform().TransformPoint({0, 1.4f, 5.0f})), 4.0f);
    aim->LinkRecoil(nullptr);
    EXPECT_FALSE(recoil->Linked()) << "unlinked, the recoil applies itself again";

    auto* hit = robot->GetComponent<HitReactionIK>();
    ASSERT_NE(hit, nullptr);
    GameObject* headObject = robot->Find(kHead);
    // The resting place has to be stored before the hit, as both later checks measure from it.
    const glm::vec3 restingHead = headObject->GetTransform().Position();
    hit->Hit(headObject, robot->GetTransform().Forward() * -8.0f, restingHead);
    EXPECT_TRUE(hit->Active());
    // Four frames, about 0.13 s, catch the push while it acts. Ten more, about 0.47 s in total,
    // see it gone. The same 0.02 limit separates the two states.
    for (int i = 0; i < 4; ++i) rig.world.Step(1.0f / 30.0f);
    EXPECT_GT(glm::length(headObject->GetTransform().Position() - restingHead), 0.02f);
    for (int i = 0; i < 10; ++i) rig.world.Step(1.0f / 30.0f);
    EXPECT_FALSE(hit->Active());
    EXPECT_LT(glm::length(headObject->GetTransform().Position() - restingHead), 0.02f);
}

}  // namespace
}  // namespace engine
