// The packaged robot with the controller every character uses, stepped by the frame loop: the
// parameters the game sets reach the states they are meant for, the enemies' clips carry root
// motion while the controller's own are in place, footsteps reach the character's components.

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/log/Log.h"
#include "tests/support/RigWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Counts left and right apart, so a clip that fires only one foot is noticed. Other event names
// are turned down with false.
struct Feet final : Component, AnimationEventReceiver {
    int left = 0;
    int right = 0;
    bool OnAnimationEvent(std::string_view function) override {
        left += function == "LeftFootstep" ? 1 : 0;
        right += function == "RightFootstep" ? 1 : 0;
        return function == "LeftFootstep" || function == "RightFootstep";
    }
};

// Reads a bone in Update and in LateUpdate of the same frame.
struct PoseReader final : Component {
    // Must be set before the next step, since both callbacks read through it without a check.
    Transform* bone = nullptr;
    glm::quat inUpdate{1, 0, 0, 0};
    glm::quat inLateUpdate{1, 0, 0, 0};
    void Update() override { inUpdate = bone->LocalRotation(); }
    void LateUpdate() override { inLateUpdate = bone->LocalRotation(); }
};

class HumanoidRigTest : public ::testing::Test {
protected:
    // The short run gives the animator frames in which to load its controller, which is why the
    // controller is checked only afterwards. An error logged by then fails each test of the
    // fixture, even where the pose would look right.
    void SetUp() override {
        Log::SetEnabled(true);
        robot = &rig.Robot();
        feet = &robot->AddComponent<Feet>();
        animator = robot->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        Run(0.1f);
        ASSERT_NE(animator->Controller(), nullptr);
        for (const auto& line : capture.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }

    void Run(float seconds) {
        // The frame count is rounded, not cut off, so that 0.1 s is three frames even if the
        // product comes out just below 3. These are full world steps, so Update and LateUpdate run
        // as well as the animation.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 30.0f)); ++i) rig.world.Step(1.0f / 30.0f);
    }

    std::shared_ptr<const AnimationClip> Clip(const char* name) {
        return rig.animation->LoadClip(std::string("AnimationClips/") + name);
    }

    // Declared before the rig so that it is built first and destroyed last, and so spans the rig's
    // whole life.
    LogCapture capture;
    testing::RigWorld rig;
    GameObject* robot = nullptr;
    Feet* feet = nullptr;
    Animator* animator = nullptr;
};

TEST_F(HumanoidRigTest, LocomotionGesturesAndDeathFollowTheGamesParameters) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetFloat("Direction", 1.0f);
    animator->SetFloat("AnimationSpeed", 0.4f);
    Run(0.3f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    animator->SetFloat("AnimationSpeed", 1.5f);
    Run(0.3f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // AnimationSpeed stays at 1.5 here: without a direction the robot stands, whatever the speed
    // says.
    animator->SetFloat("Direction", 0.0f);
    Run(0.4f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->SetFloat("Direction", 1.0f);
    animator->SetTrigger("Gesture");
    Run(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Gesture"));
    Run(1.6f);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Gesture")) << "a gesture plays once";

    // Wielding a sword: layer 2 plays the attack, whose normalised time tells the hit window.
    animator->SetLayerWeight(2, 1.0f);
    animator->SetBool("Wield", true);
    Run(0.3f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(2).IsName("Wield"));
    animator->SetTrigger("Attack");
    Run(0.1f);
    const AnimatorStateInfo attack = animator->GetCurrentAnimatorStateInfo(2);
    EXPECT_TRUE(attack.IsName("Attack"));
    // Strictly between 0 and 1 means that the attack has begun and is still in its first pass, as
    // the value goes on past 1 on a loop.
    EXPECT_GT(attack.normalizedTime, 0.0f);
    EXPECT_LT(attack.normalizedTime, 1.0f);

    // The gesture is triggered together with the death to show that death wins. Both upper layers
    // are turned off so that they do not pose the fallen body.
    animator->SetBool("IsDead", true);
    animator->SetLayerWeight(1, 0.0f);
    animator->SetLayerWeight(2, 0.0f);
    animator->SetTrigger("Gesture");
    Run(1.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Death"));
    EXPECT_LT(robot->Find("Root/Hips")->GetTransform().Position().y, 0.5f) << "the body lies on the ground";
}

TEST_F(HumanoidRigTest, LateUpdatesSeeThisFramesPose) {
    auto& reader = robot->AddComponent<PoseReader>();
    reader.bone = &robot->Find("Root/Hips/UpperLeg_L")->GetTransform();
    animator->SetFloat("Direction", 1.0f);
    animator->SetFloat("AnimationSpeed", 0.4f);
    Run(0.5f);
    // One more step whose result is read straight afterwards: nothing else moves the bone in
    // between, so this is the pose LateUpdate must have seen, bit for bit.
    rig.world.Step(1.0f / 30.0f);
    const glm::quat written = reader.bone->LocalRotation();
    EXPECT_EQ(reader.inLateUpdate, written);
    // The inverse of one rotation times the other is the turn between them. The walking leg moves
    // every frame, so a turn near zero would mean that Update had already seen the new pose.
    EXPECT_GT(glm::angle(glm::inverse(reader.inUpdate) * written), 1e-3f)
        << "Update still saw the last frame's";
}

TEST_F(HumanoidRigTest, EnemiesWalkByRootMotionWhileThePlayersClipsStayInPlace) {
    animator->SetApplyRootMotion(true);
    animator->SetFloat("Direction", 1.0f);
    animator->SetFloat("AnimationSpeed", 0.4f);
    Run(2.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    // Root motion is on, yet the robot stays put, because these clips hold no travel. The same
    // setting moves it once the clip is swapped below.
    EXPECT_LT(glm::length(robot->GetTransform().Position()), 1e-4f)
        << "the controller's own walk is in place";
    EXPECT_GE(feet->left, 1);
    EXPECT_GE(feet->right, 1);

    // An enemy swaps in the packaged walk, which travels 1 m a second along its forward.
    auto set = std::make_shared<AnimatorOverrideController>(animator->Controller());
    std::vector<AnimatorOverrideController::Pair> pairs;
    set->GetOverrides(pairs);
    for (auto& [base, swap] : pairs) {
        // Base and replacement share a name, but the replacement is loaded by path from the
        // packaged clips. The remaining pairs are handed back untouched.
        if (base->Name == "HumanoidWalk.AnimationClip")
            swap = Clip("HumanoidWalk.AnimationClip");
    }
    set->ApplyOverrides(pairs);
    animator->SetController(set);
    // Facing +X, two seconds at 1 m a second end near x = 2, and z shows any travel that ignored
    // the turn.
    robot->GetTransform().SetEulerAngles({0, 90, 0});
    // The first half of the test has already counted steps, so only the difference belongs to the
    // swapped walk.
    const int stepsBefore = feet->left + feet->right;
    Run(2.0f);
    const glm::vec3 p = robot->GetTransform().Position();
    EXPECT_NEAR(p.x, 2.0f, 0.1f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "root motion never lifts the body";
    EXPECT_EQ(feet->left + feet->right - stepsBefore, 4) << "two steps a loop";
}

}  // namespace
}  // namespace engine
