#include "core/assets/AnimationClipOverrides.h"
#include "core/assets/AnimationRepositories.h"
#include "engine/log/Log.h"
#include "tests/core/prefabs/PrefabWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace tarnwell::core {
namespace {

TEST(AnimationLookupTest, FolderLookupsFindExactNamesOnly) {
    testing::PrefabWorld fixture;
    auto assets = testing::Borrow(*fixture.assets);
    AnimationClipRepository clips(assets);
    ASSERT_NE(clips.GetAnimationClip(std::string(AnimationConstants::HumanIdle)), nullptr);
    EXPECT_FLOAT_EQ(clips.GetAnimationClip("HumanoidShoot.AnimationClip")->Length, 0.25f);
    EXPECT_EQ(clips.GetAnimationClip("humanoidshoot.animationclip"), nullptr);
    AnimatorOverrideRepository overrides(assets);
    ASSERT_NE(overrides.GetAnimationOverride("HumanoidOverrides"), nullptr);
    EXPECT_EQ(overrides.GetAnimationOverride("HumanoidOverrides")->Overrides.size(), 2u);
    AvatarMaskRepository masks(assets);
    ASSERT_NE(masks.GetAvatarMask("UpperBody"), nullptr);
    EXPECT_EQ(masks.GetAvatarMask("UpperBody")->Transforms.front(), "Spine");
    EXPECT_EQ(masks.GetAvatarMask("LowerBody"), nullptr);
    PhysicsMaterialRepository materials(assets);
    EXPECT_FLOAT_EQ(materials.GetPhysicMaterial("Bouncy")->Bounciness, 0.8f);
    EXPECT_EQ(materials.GetPhysicMaterial("bouncy"), nullptr);
}

TEST(AnimationLookupTest, TheAddressedGroupKeepsTheFirstClipOfAName) {
    const auto root =
        std::filesystem::temp_directory_path() / ("tarnwell-clips-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root / "AnimationClips");
    std::ofstream(root / "AnimationClips/A.json") << R"({"name": "Wave.AnimationClip", "length": 1})";
    std::ofstream(root / "AnimationClips/B.json") << R"({"name": "Wave.AnimationClip", "length": 2})";
    std::ofstream(root / "AnimationClips/C.json") << R"({"length": 2})";
    {
        engine::LogCapture capture;
        engine::Log::SetEnabled(true);
        testing::PrefabWorld fixture(root);
        AddressedAnimationClipRepository clips(testing::Borrow(*fixture.assets));
        engine::Task load = clips.LoadAssetsAsync();
        EXPECT_EQ(fixture.Run(std::move(load)), 1);
        ASSERT_NE(clips.GetAnimationClip("Wave.AnimationClip"), nullptr);
        EXPECT_FLOAT_EQ(clips.GetAnimationClip("Wave.AnimationClip")->Length, 1.0f);
        EXPECT_TRUE(capture.ContainsPart("AnimationClips/C.json: "));
    }
    std::filesystem::remove_all(root);
}

TEST(AnimationLookupTest, OverridesAreSetAndReadByTheBaseClipsExactName) {
    auto idle = std::make_shared<const AnimationClip>(AnimationClip{"HumanoidIdle.AnimationClip", 1.0f});
    auto shoot = std::make_shared<const AnimationClip>(AnimationClip{"HumanoidShoot.AnimationClip", 0.2f});
    auto pistolIdle = std::make_shared<const AnimationClip>(AnimationClip{"PistolIdle.AnimationClip", 1.0f});
    AnimationClipOverrides overrides(2);
    overrides.Pairs() = {{idle, idle}, {shoot, nullptr}};
    overrides.Set("HumanoidIdle.AnimationClip", pistolIdle);
    overrides.Set("humanoidshoot.animationclip", pistolIdle);  // no such pair: unchanged
    EXPECT_EQ(overrides.Get("HumanoidIdle.AnimationClip"), pistolIdle);
    EXPECT_EQ(overrides.Pairs()[0].first, idle);
    EXPECT_EQ(overrides.Get("HumanoidShoot.AnimationClip"), nullptr);
    EXPECT_EQ(overrides.Get("Missing"), nullptr);
}

}  // namespace
}  // namespace tarnwell::core
