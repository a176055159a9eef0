/*
 * Checks the lookups that turn an exact name into an animation asset, and the override list that
 * swaps one clip for another. The folder lookups answer straight after construction over the
 * fixture's asset store, while the addressed lookup has to run its load task first and answers
 * null until then. The second test writes a small template tree of its own, so that labels, a
 * repeated name and a template without a clip can be told apart. The last one works on clips made
 * in memory.
 */
#include "core/assets/AnimationClipOverrides.h"
#include "core/assets/AnimationRepositories.h"
#include "engine/anim/AnimationAssets.h"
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
    engine::RegisterAnimationComponents(fixture.world.Registry());
    engine::AssetStore& assets = *fixture.assets;
    AnimationClipRepository clips(assets);
    ASSERT_NE(clips.GetAnimationClip(std::string(AnimationConstants::HumanIdle)), nullptr);
    EXPECT_FLOAT_EQ(clips.GetAnimationClip("HumanoidShoot.AnimationClip")->Length, 0.25f);
    EXPECT_FALSE(clips.GetAnimationClip("HumanoidShoot.AnimationClip")->Loop);
    // Differs from the name above only in case, and must find nothing.
    EXPECT_EQ(clips.GetAnimationClip("humanoidshoot.animationclip"), nullptr);
    AnimatorOverrideRepository overrides(assets);
    // Clip names carry their .AnimationClip ending as part of the name; overrides, masks and
    // materials are asked for without one.
    ASSERT_NE(overrides.GetAnimationOverride("HumanoidOverrides"), nullptr);
    EXPECT_EQ(overrides.GetAnimationOverride("HumanoidOverrides")->Overrides.size(), 2u);
    AvatarMaskRepository masks(assets);
    ASSERT_NE(masks.GetAvatarMask("UpperBodyAvatar"), nullptr);
    EXPECT_EQ(masks.GetAvatarMask("UpperBodyAvatar")->Transforms.front(), "Root/Hips/Spine_01");
    EXPECT_EQ(masks.GetAvatarMask("LowerBody"), nullptr);
    PhysicsMaterialRepository materials(assets);
    EXPECT_FLOAT_EQ(materials.GetPhysicMaterial("Bouncy")->Bounciness, 0.8f);
    EXPECT_EQ(materials.GetPhysicMaterial("bouncy"), nullptr);
}

// The group is every template labelled "AnimationClip", wherever it lies; a clip file in the
// clip folder without the label is not part of it.
TEST(AnimationLookupTest, TheAddressedGroupIsTheLabelAndKeepsTheFirstClipOfAName) {
    // The random number keeps runs that share the temporary folder out of each other's templates.
    const auto root =
        std::filesystem::temp_directory_path() / ("tarnwell-clips-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root / "AnimationClips");
    std::filesystem::create_directories(root / "Elsewhere");
    // Writes a template whose one component is a clip of the given length. The labels are pasted
    // in as raw JSON, so a caller passes a whole array. The folder in the path has to exist
    // already, since a file stream does not create it.
    const auto write = [&](const char* path, const char* name, const char* labels, float length) {
        std::ofstream(root / path) << R"({"name": ")" << name << R"(", "labels": )" << labels
                                   << R"(, "components": [{"type": "AnimationClip", "fields": {"length": )"
                                   << length << "}}]}";
    };
    write("AnimationClips/A.prefab.json", "Wave.AnimationClip", R"(["AnimationClip"])", 1);
    // Same name as A but length 2, so the length read back later tells which was kept: 1.0 means
    // A.
    write("AnimationClips/B.prefab.json", "Wave.AnimationClip", R"(["AnimationClip"])", 2);
    write("AnimationClips/C.prefab.json", "Unlabelled.AnimationClip", "[]", 2);
    write("Elsewhere/D.prefab.json", "Nod.AnimationClip", R"(["AnimationClip", "Other"])", 0.5f);
    // Labelled but without components: it belongs to the group yet has no clip to give, so the
    // load must log it and carry on with the others.
    std::ofstream(root / "AnimationClips/E.prefab.json")
        << R"({"name": "Broken.AnimationClip", "labels": ["AnimationClip"]})";
    {
        engine::LogCapture capture;
        engine::Log::SetEnabled(true);
        testing::PrefabWorld fixture(root);
        engine::RegisterAnimationComponents(fixture.world.Registry());
        AddressedAnimationClipRepository clips(*fixture.assets);
        engine::Task load = clips.LoadAssetsAsync();
        EXPECT_EQ(clips.GetAnimationClip("Wave.AnimationClip"), nullptr)
            << "nothing before the load is served";
        EXPECT_EQ(fixture.Run(std::move(load)), 1);
        ASSERT_NE(clips.GetAnimationClip("Wave.AnimationClip"), nullptr);
        EXPECT_FLOAT_EQ(clips.GetAnimationClip("Wave.AnimationClip")->Length, 1.0f);
        ASSERT_NE(clips.GetAnimationClip("Nod.AnimationClip"), nullptr);
        EXPECT_EQ(clips.GetAnimationClip("Unlabelled.AnimationClip"), nullptr);
        EXPECT_EQ(clips.GetAnimationClip("Broken.AnimationClip"), nullptr);
        EXPECT_TRUE(capture.ContainsPart("AnimationClips/E: the template has no AnimationClip component"));
    }
    // The inner scope has ended the fixture and its store before their folder is deleted.
    std::filesystem::remove_all(root);
}

std::shared_ptr<const AnimationClip> NamedClip(const char* name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = name;
    clip->Length = length;
    return clip;
}

TEST(AnimationLookupTest, OverridesAreSetAndReadByTheBaseClipsExactName) {
    auto idle = NamedClip("HumanoidIdle.AnimationClip", 1.0f);
    auto shoot = NamedClip("HumanoidShoot.AnimationClip", 0.2f);
    auto pistolIdle = NamedClip("PistolIdle.AnimationClip", 1.0f);
    AnimationClipOverrides overrides(2);
    // Each pair is a base clip and its replacement: idle starts out replaced by itself, shoot by
    // nothing.
    overrides.Pairs() = {{idle, idle}, {shoot, nullptr}};
    overrides.Set("HumanoidIdle.AnimationClip", pistolIdle);
    overrides.Set("humanoidshoot.animationclip", pistolIdle);  // no such pair: unchanged
    EXPECT_EQ(overrides.Get("HumanoidIdle.AnimationClip"), pistolIdle);
    // Set changes only the second half of a pair. The base clip stays as the key, so its name
    // keeps finding the pair.
    EXPECT_EQ(overrides.Pairs()[0].first, idle);
    EXPECT_EQ(overrides.Get("HumanoidShoot.AnimationClip"), nullptr);
    // A pair without a replacement and a name without a pair both read as null, so Get alone
    // cannot tell them apart.
    EXPECT_EQ(overrides.Get("Missing"), nullptr);
}

}  // namespace
}  // namespace tarnwell::core
