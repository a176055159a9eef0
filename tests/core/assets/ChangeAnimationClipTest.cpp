// Swapping a character's clip through its override set, with the packaged controller and clips.

#include "core/assets/AnimationRepositories.h"
#include "core/assets/CommonGameObjectExtensions.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/ik/IkSolvers.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "tests/core/prefabs/PrefabWorld.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

// Prepares a character with an animator and its controller, and a clip repository that has
// finished loading, so a test can look up clips at once. The raw pointers are borrowed from the
// world in the fixture and are good only as long as it is.
class ChangeAnimationClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(true);
        // Registration comes before Instantiate, so that the component types are known when the
        // character is built from its template.
        engine::RegisterAnimationComponents(fixture.world.Registry());
        engine::RegisterRenderComponents(fixture.world.Registry());
        engine::RegisterIkComponents(fixture.world.Registry());
        system = &fixture.world.AddModule(std::make_unique<engine::AnimationSystem>(fixture.assets));
        character = &fixture.world.Instantiate(
            fixture.assets->LoadTemplate("Prefabs/Characters/HumanoidRobot.gameObject")->root);
        animator = character->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        animator->SetController(system->LoadController("Prefabs/Animators/Animator.Animator"));
        ASSERT_NE(animator->Controller(), nullptr);
        // The repository serves nothing until this load has run, so it is run to its end here.
        engine::Task load = clips.LoadAssetsAsync();
        fixture.Run(std::move(load));
    }

    engine::LogCapture capture;
    testing::PrefabWorld fixture;
    // Built from the fixture's assets, so it has to stay below the fixture: members are
    // initialised in the order they are declared.
    AddressedAnimationClipRepository clips{*fixture.assets};
    engine::AnimationSystem* system = nullptr;
    engine::GameObject* character = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(ChangeAnimationClipTest, TheSwappedClipPlaysInPlaceOfTheNamedOneAndTheSetIsMadeOnce) {
    // Covers all lines captured so far, those from SetUp included.
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    auto punch = clips.GetAnimationClip("meleepunch.AnimationClip");
    ASSERT_NE(punch, nullptr);
    CommonGameObjectExtensions::ChangeAnimationClip(*character, "HumanoidShoot.AnimationClip", punch);
    // The first swap puts an override controller in place of the plain one. Its pointer is kept to
    // show that the next swap works on the same set.
    const auto set = animator->Controller();
    ASSERT_NE(std::dynamic_pointer_cast<const engine::AnimatorOverrideController>(set), nullptr);
    CommonGameObjectExtensions::ChangeAnimationClip(
        *character, "HumanoidIdle.AnimationClip", clips.GetAnimationClip("HumanoidPistolAim.AnimationClip"));
    EXPECT_EQ(animator->Controller(), set) << "a second swap does not wrap the set again";

    animator->SetLayerWeight(1, 1.0f);
    animator->SetBool("Aim", true);
    fixture.world.Step(0.2f);
    // The trigger comes after a step with Aim set, and is followed by a short step of 0.02 so that
    // the state is read soon after it was entered.
    animator->SetTrigger("Shoot");
    fixture.world.Step(0.02f);
    const engine::AnimatorStateInfo shot = animator->GetCurrentAnimatorStateInfo(1);
    EXPECT_TRUE(shot.IsName("Shoot"));
    // The state keeps its name but reports the length of the punch, which shows that the clip
    // beneath it was exchanged.
    EXPECT_FLOAT_EQ(shot.length, punch->Length);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f) << "the pistol idle plays as Idle";

    // A null clip puts the base clip back; an unknown base name changes nothing.
    CommonGameObjectExtensions::ChangeAnimationClip(*character, "HumanoidIdle.AnimationClip", nullptr);
    CommonGameObjectExtensions::ChangeAnimationClip(*character, "humanoididle.animationclip", punch);
    // The length goes from 1 back to 2 with no step in between, so the state's length is worked
    // out from the override set when it is asked for.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
}

TEST_F(ChangeAnimationClipTest, AnObjectWithoutAnimatorOrControllerIsLeftAlone) {
    engine::GameObject& plain = fixture.world.CreateGameObject("Crate");
    CommonGameObjectExtensions::ChangeAnimationClip(plain, "HumanoidIdle.AnimationClip", nullptr);
    // Here there is an animator but no controller to wrap. The call must not make an override set
    // out of nothing, so the controller stays null.
    auto& bare = fixture.world.CreateGameObject("Bare").AddComponent<engine::Animator>();
    CommonGameObjectExtensions::ChangeAnimationClip(bare.Owner(), "HumanoidIdle.AnimationClip", nullptr);
    EXPECT_EQ(bare.Controller(), nullptr);
}

}  // namespace
}  // namespace tarnwell::core
