/*
 * Checks how the prefab store caches, finds, instantiates and releases templates. Both fixtures
 * start a scene scope, run load tasks frame by frame until they end, and then query the store. One
 * fixture reads the game's own templates, the other a temporary folder whose files must exist
 * before the world is built. Held loads are counted on the asset store, so they can still be read
 * after the scene scope is gone.
 */
#include "core/config/CleanName.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "tests/core/prefabs/PrefabWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace tarnwell::core {
namespace {

// Drains the lazy sequence into a vector so that a whole listing, with its order and any repeats,
// can be compared in one check.
std::vector<std::string> Names(LazySequence<std::string> sequence) {
    std::vector<std::string> names;
    for (const std::string& name : sequence) names.push_back(name);
    return names;
}

// Over the game's own templates.
class GamePrefabRepositoryTest : public ::testing::Test {
protected:
    testing::PrefabWorld fixture{testing::FirstTemplates()};
    engine::LogCapture capture;

    void SetUp() override {
        engine::Log::SetEnabled(true);
        fixture.Start();
    }
    GamePrefabRepository& Store() { return fixture.Store(); }
};

TEST_F(GamePrefabRepositoryTest, LabelLoadsFillTheCacheAndLookupsIgnoreCase) {
    fixture.Run(Store().LoadAssetsGroupsAsync({"GameObject", "Money", "Particles", "GameConstruct"}));
    std::vector<std::string> cached;
    for (const auto& t : Store().GetAllPrefabs()) cached.push_back(t->root.name);
    // The cache keeps load order: the labels were given as GameObject, Money, Particles,
    // GameConstruct, and their templates come out in that same sequence.
    EXPECT_EQ(cached, (std::vector<std::string>{"WoodenCrate.gameObject", "Coin.money", "HitSpark.particles",
                                                "SoundListener.GameConstruct"}));
    // A match in another case returns the stored spelling, not the one asked for.
    EXPECT_EQ(Store().GetPrefabName("woodencrate.GAMEOBJECT"), "WoodenCrate.gameObject");
    // Part of a name is not enough: "Crate" occurs in WoodenCrate.gameObject and still finds
    // nothing.
    EXPECT_EQ(Store().GetPrefabName("Crate"), std::nullopt);
    EXPECT_EQ(Names(Store().GetPrefabNamesOfType(GamePrefabType::Money)),
              std::vector<std::string>{"Coin.money"});

    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation. This overload ignores case, and the
    // instance stays without a parent because none is given.
    engine::GameObject* crate =
        Store().GetPrefabInstance("WOODENCRATE.gameobject", glm::vec3(4, 0, 2), glm::quat(1, 0, 0, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Name(), "WoodenCrate.gameObject(Clone)");
    EXPECT_EQ(crate->GetTransform().Position(), glm::vec3(4, 0, 2));
    EXPECT_EQ(crate->Parent(), nullptr);
    EXPECT_NE(crate->Find("Lid"), nullptr);
    // The exact-name copy does not ignore case, and misses silently.
    EXPECT_EQ(Store().GetPrefabInstance("woodencrate.gameObject", GameInstanceType::Game), nullptr);
    engine::GameObject* copy =
        Store().GetPrefabInstance("WoodenCrate.gameObject", GameInstanceType::MapBuilder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(0, 0.5f, 0));  // the template's own pose
}

TEST_F(GamePrefabRepositoryTest, MissesLogTheirOwnLinesAndComposeNothing) {
    int composed = 0;
    fixture.composers->AsCollectable = [&](engine::GameObject& o, engine::Container&) -> engine::GameObject& {
        ++composed;
        return o;
    };
    EXPECT_EQ(Store().GetGameObject("Nothing.weapon"), nullptr);
    EXPECT_TRUE(capture.Contains("Failed to locate and load prefab with name: Nothing.weapon"));
    // The last argument picks the overload, and the miss text goes with it: the bool logs "Failed
    // to locate prefab", while no extra argument or a null pointer logs "Failed to locate and
    // load". Hence the count of two below, from the first and third calls.
    EXPECT_EQ(Store().GetGameObject("Nothing.weapon", glm::vec3(0), glm::quat(1, 0, 0, 0), true), nullptr);
    EXPECT_TRUE(capture.Contains("Failed to locate prefab: Nothing.weapon"));
    EXPECT_EQ(Store().GetGameObject("Nothing.weapon", glm::vec3(0), glm::quat(1, 0, 0, 0), nullptr), nullptr);
    EXPECT_EQ(capture.Count("Failed to locate and load prefab with name: Nothing.weapon"), 2u);
    EXPECT_EQ(composed, 0);
    // No template was loaded in this test, so the search for an explosive has no candidates and
    // returns null.
    EXPECT_EQ(Store().InstantiateExplosive("RDX.explosive", glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
}

TEST_F(GamePrefabRepositoryTest, ListingsAreLazyAndMakeNewObjectsOnEveryIteration) {
    fixture.Run(Store().LoadAssetsGroupsAsync({"GameObject"}));
    const size_t before = fixture.scene->RootCount();
    // Only builds the sequence; instances are made while it is walked. One crate template walked
    // in two loops gives two new root objects, hence before + 2.
    auto crates = Store().GetGameObjectsOfType(GamePrefabType::GameObject);
    EXPECT_EQ(fixture.scene->RootCount(), before);
    for (engine::GameObject* crate : crates) EXPECT_EQ(GetCleanName(crate), "WoodenCrate.gameObject");
    for (engine::GameObject* crate : crates) EXPECT_NE(crate, nullptr);
    EXPECT_EQ(fixture.scene->RootCount(), before + 2);
}

TEST_F(GamePrefabRepositoryTest, PreWarmingTakesAFramePerTemplateAndKindPlusOneAndSilencesSounds) {
    fixture.Run(Store().LoadAssetsGroupsAsync({"GameObject", "Money", "Particles"}));
    engine::LogCapture quiet;
    // With no kinds asked for, only the closing frame is left: 0 templates + 0 kinds + 1.
    EXPECT_EQ(fixture.Run(Store().PreWarmAssetGroups({})), 1);
    // 3 templates, 3 kinds (one without templates), one more.
    const double start = fixture.world.GetClock().Time();
    const int frames = fixture.Run(Store().PreWarmAssetGroups(
        {GamePrefabType::GameObject, GamePrefabType::Money, GamePrefabType::Weapon}));
    // HitSpark.particles is loaded too, but its kind is not asked for, so two templates count: 2 +
    // 3 kinds + 1 = 6. Weapon costs its frame even with no template to warm.
    EXPECT_EQ(frames, 2 + 3 + 1);
    auto sources = fixture.world.FindObjectsOfType<engine::AudioSource>(true);
    ASSERT_EQ(sources.size(), 1u);
    // Pre-warming makes real instances, so the one audio source must be found disabled, on an
    // object moved a million units up; otherwise warming could be heard.
    EXPECT_FALSE(sources[0]->Enabled());
    EXPECT_EQ(sources[0]->Owner().GetTransform().Position(), glm::vec3(0, 1000000, 0));
    while (fixture.world.GetClock().Time() < start + 3.2) fixture.world.Step(0.02f);
    // The warmed copies are temporary: 3.2 s after the start time, which was taken before the run,
    // no audio source is left. The six warming frames use 0.12 s of that span.
    EXPECT_TRUE(fixture.world.FindObjectsOfType<engine::AudioSource>(true).empty());
}

// Edge cases over a content folder written by the test.
class GamePrefabRepositoryCacheTest : public ::testing::Test {
protected:
    // A random suffix keeps simultaneous runs, or the leftovers of an aborted one, from sharing a
    // folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tarnwell-prefabs-" + std::to_string(std::random_device{}()));
    // Held by pointer since the world may only be built once the files are written, and has to go
    // before the folder is deleted.
    std::unique_ptr<testing::PrefabWorld> fixture;
    engine::LogCapture capture;

    void SetUp() override {
        engine::Log::SetEnabled(true);
        // Rdx and RDX differ only in case, so these files need a case-sensitive file system to
        // stay apart. They are not written in path order, which lets a label load show that it
        // sorts by path.
        Write("Prefabs/A/Rdx.explosive", R"({"name": "Rdx.explosive", "labels": ["Explosive"]})");
        Write("Prefabs/A/BigRDX.explosive", R"({"name": "BigRDX.explosive", "labels": ["Explosive"]})");
        Write("Prefabs/A/RDX.explosive", R"({"name": "RDX.explosive", "labels": ["Explosive"]})");
        // The file is keyed Alias but names its template Real.weapon, which lets a test tell the
        // load key from the cached name.
        Write("Prefabs/A/Alias", R"({"name": "Real.weapon", "labels": ["Weapon"]})");
        fixture = std::make_unique<testing::PrefabWorld>(root);
        fixture->Start();
    }
    void TearDown() override {
        fixture.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before the world reads it.
        std::ofstream(root / (path + ".prefab.json")) << text;
    }
    GamePrefabRepository& Store() { return fixture->Store(); }
};

TEST_F(GamePrefabRepositoryCacheTest, NamesDifferingInCaseAreTwoEntriesAndTheFirstLoadedWins) {
    fixture->Run(Store().LoadAssetsAsync({"RDX.explosive", "Rdx.explosive"}));
    EXPECT_EQ(Store().GetAllPrefabs().size(), 2u);
    // Both entries match when case is ignored; RDX came first in the load list, so it wins.
    EXPECT_EQ(Store().GetPrefabName("rdx.EXPLOSIVE"), "RDX.explosive");
    // The listing has one item per entry, yet both carry the first spelling. The exact-name copy
    // below does reach the second entry.
    EXPECT_EQ(Names(Store().GetPrefabNamesOfType(GamePrefabType::Explosive)),
              (std::vector<std::string>{"RDX.explosive", "RDX.explosive"}));
    EXPECT_EQ(Store().GetPrefabInstance("Rdx.explosive", GameInstanceType::Game)->Name(),
              "Rdx.explosive(Clone)");
}

TEST_F(GamePrefabRepositoryCacheTest, ExplosivesMatchByEndingInLoadOrder) {
    int composed = 0;
    fixture->composers->AsExplosive = [&](engine::GameObject& o, engine::Container&) -> engine::GameObject& {
        ++composed;
        return o;
    };
    fixture->Run(Store().LoadAssetsGroupsAsync({"Explosive"}));  // path order: BigRDX, RDX, Rdx
    const glm::quat none(1, 0, 0, 0);
    // BigRDX.explosive also ends in "RDX.explosive" and was loaded earlier, so it is chosen over
    // the exact name.
    EXPECT_EQ(Store().InstantiateExplosive("RDX.explosive", glm::vec3(1), none)->Name(),
              "BigRDX.explosive(Clone)");
    EXPECT_EQ(Store().InstantiateExplosive(".explosive", glm::vec3(1), none)->Name(),
              "BigRDX.explosive(Clone)");
    EXPECT_EQ(Store().InstantiateExplosive("", glm::vec3(1), none)->Name(), "BigRDX.explosive(Clone)");
    // Each of the three instances went through the explosive composer once.
    EXPECT_EQ(composed, 3);
}

TEST_F(GamePrefabRepositoryCacheTest, OnlyTheLoadThatCachedATemplateIsReleasedByClearCache) {
    fixture->Run(Store().LoadAssetsGroupsAsync({"Explosive"}));
    fixture->Run(Store().LoadAssetAsync("RDX.explosive"));  // already cached: its load is not recorded
    fixture->Run(Store().LoadAssetAsync("Alias"));          // cached under its own name
    // Three explosives plus Real.weapon; loading RDX.explosive again added no entry.
    EXPECT_EQ(Store().GetAllPrefabs().size(), 4u);
    EXPECT_EQ(Store().GetPrefabName("Alias"), std::nullopt);
    EXPECT_EQ(Store().GetPrefabName("real.weapon"), "Real.weapon");
    EXPECT_EQ(fixture->assets->HeldLoadCount(), 2u);  // the label load and the alias's key load

    Store().ClearCache();
    EXPECT_TRUE(capture.Contains("Clearing Prefab Repository Cache"));
    EXPECT_EQ(fixture->assets->HeldLoadCount(), 0u);
    EXPECT_TRUE(Store().GetAllPrefabs().empty());
    EXPECT_EQ(Store().GetPrefabInstance("RDX.explosive"), nullptr);
}

// Only ClearCache gives the loads back: the cache dies with the scene, the loads stay held.
TEST_F(GamePrefabRepositoryCacheTest, TheLoadsOutliveTheSceneScopeUnlessTheCacheWasCleared) {
    fixture->Run(Store().LoadAssetsGroupsAsync({"Explosive"}));
    fixture->Run(Store().LoadAssetAsync("Alias"));
    EXPECT_EQ(fixture->assets->HeldLoadCount(), 2u);
    // Store() must not be called after this, since it resolves through the scene's scope; the
    // count comes from the asset store instead.
    fixture->scene->SetScope(nullptr);  // the scene scope ends, and the store with it
    EXPECT_EQ(fixture->assets->HeldLoadCount(), 2u);
}

}  // namespace
}  // namespace tarnwell::core
