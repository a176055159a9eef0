/*
 * Checks how World opens, replaces and unloads scenes, and at which point around a Step each
 * request takes effect. The fixture registers three scenes whose builders create a root object and
 * log the scene's name with a running number, so the order and repetition of openings can be read
 * from one vector. The asynchronous calls return operations that the tests poll between steps.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::World;

constexpr float kFrame = 1.0f / 30.0f;

class SceneLoadingTest : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> opened;  // "<scene>#<instance>"
    int instances = 0;
    void SetUp() override {
        for (const char* name : {"Intro", "MainMenu", "SnapshotScene"}) {
            // The builder runs anew for each opening. Capturing the name pointer is enough because
            // it points to a string literal, which outlives the loop. The counter runs across all
            // scenes, so Intro opened after MainMenu is "Intro#2" and opened again "Intro#3".
            world.RegisterScene(name, [this, name](engine::Scene& s) {
                s.CreateGameObject(std::string(name) + " root");
                opened.push_back(std::string(name) + "#" + std::to_string(++instances));
            });
        }
    }
};

TEST_F(SceneLoadingTest, BackgroundLoadsAreServedInRequestOrderEachReplacingTheOpenScene) {
    world.LoadScene("MainMenu");
    world.Step(kFrame);
    ASSERT_EQ(world.ActiveSceneName(), "MainMenu");

    auto first = world.LoadSceneAsync("Intro");
    auto second = world.LoadSceneAsync("Intro");
    EXPECT_FLOAT_EQ(first->Progress(), 0.0f);
    int frames = 0;
    while (!first->IsDone()) {
        world.Step(kFrame);
        ++frames;
    }
    // The first load takes two frames. The second was requested at the same time but is not done
    // yet, so the two are served one after the other and not merged, though they name the same
    // scene.
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(second->IsDone());
    EXPECT_EQ(opened, (std::vector<std::string>{"MainMenu#1", "Intro#2"}));
    while (!second->IsDone()) world.Step(kFrame);
    EXPECT_EQ(opened, (std::vector<std::string>{"MainMenu#1", "Intro#2", "Intro#3"}));
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_EQ(world.ActiveSceneName(), "Intro");
}

TEST_F(SceneLoadingTest, SingleLoadClosesAdditiveScenesButKeepsPersistentObjects) {
    world.LoadScene("MainMenu");
    world.Step(kFrame);
    world.LoadScene("SnapshotScene", engine::LoadSceneMode::Additive);
    // There is no Step since the additive load, so the scene is open as soon as the call returns,
    // and the active scene stays as it was.
    EXPECT_TRUE(world.IsSceneLoaded("SnapshotScene"));
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
    auto& kept = world.CreateGameObject("Kept");
    world.DontDestroyOnLoad(kept);
    // The handle turns false once its object is destroyed, so it can be tested after the scene
    // change, when a plain reference might dangle.
    engine::Handle<engine::GameObject> keptHandle(&kept);

    world.LoadScene("Intro");
    world.Step(kFrame);
    EXPECT_FALSE(world.IsSceneLoaded("SnapshotScene"));
    EXPECT_FALSE(world.IsSceneLoaded("MainMenu"));
    EXPECT_TRUE(world.IsSceneLoaded("Intro"));
    EXPECT_TRUE(keptHandle);
}

TEST_F(SceneLoadingTest, HeldActivationWaitsAtNinetyPercent) {
    auto op = world.LoadSceneAsync("Intro");
    op->allowSceneActivation = false;
    // Five frames are more than the two an unhindered load takes in the first test, so it is the
    // hold that keeps progress at 0.9.
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->allowSceneActivation = true;
    world.Step(kFrame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
}

TEST_F(SceneLoadingTest, AnUnloadClosesOneAdditiveSceneWithTheObjectsMovedIntoItAtTheEndOfTheFrame) {
    world.LoadScene("MainMenu");
    world.Step(kFrame);
    world.LoadScene("SnapshotScene", engine::LoadSceneMode::Additive);
    engine::Scene& snapshot = *world.FindScene("SnapshotScene");
    auto& parent = world.CreateGameObject("Parent");
    auto& moved = parent.CreateChild("Moved");
    moved.CreateChild("Grandchild");
    moved.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    world.MoveGameObjectToScene(moved, snapshot);
    // Moving a child to another scene detaches it from its parent, takes its own children along
    // and keeps its world position.
    EXPECT_EQ(moved.Parent(), nullptr);
    EXPECT_EQ(&moved.GetScene(), &snapshot);
    EXPECT_EQ(&moved.Child(0).GetScene(), &snapshot);
    EXPECT_EQ(moved.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    engine::Handle<engine::GameObject> movedHandle(&moved), parentHandle(&parent);

    auto unload = world.UnloadSceneAsync("SnapshotScene");
    EXPECT_FALSE(unload->IsDone());
    // The unload is only requested so far; the scene's objects live until the Step below.
    EXPECT_TRUE(movedHandle);
    world.Step(kFrame);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(world.IsSceneLoaded("SnapshotScene"));
    // Moved dies with the scene it was moved into, although it was created elsewhere, and its
    // former parent stays.
    EXPECT_FALSE(movedHandle);
    EXPECT_TRUE(parentHandle);
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");

    // Not loaded: refused at once, nothing else closes.
    auto again = world.UnloadSceneAsync("SnapshotScene");
    EXPECT_TRUE(again->IsDone());
    world.Step(kFrame);
    EXPECT_TRUE(world.IsSceneLoaded("MainMenu"));
}

}  // namespace
