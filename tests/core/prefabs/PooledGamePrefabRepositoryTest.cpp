#include "engine/log/Log.h"
#include "tests/core/prefabs/PrefabWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarnwell::core {
namespace {

const glm::quat kNoTurn(1, 0, 0, 0);

class PooledGamePrefabRepositoryTest : public ::testing::Test {
protected:
    testing::PrefabWorld fixture{testing::FirstTemplates()};
    engine::LogCapture capture;

    void SetUp() override {
        engine::Log::SetEnabled(true);
        fixture.Start();
        fixture.Run(fixture.Store().LoadAssetsGroupsAsync({"Particles", "GameObject"}));
    }
    PooledGamePrefabRepository& Pool() { return fixture.Pool(); }
    void StepUntil(double time) {
        while (fixture.world.GetClock().Time() < time - 1e-9) fixture.world.Step(0.02f);
    }
    // The first frame at or after the next whole second: the pool files there.
    void StepToNextSecond() { StepUntil(std::floor(fixture.world.GetClock().Time()) + 1.0); }
};

TEST_F(PooledGamePrefabRepositoryTest, PreWarmedTemplatesAreHandedOutTakenBackAndFiledOnTheNextWholeSecond) {
    // Pre-warm: one frame per template (2), per kind (2), plus one.
    EXPECT_EQ(fixture.Run(fixture.Store().PreWarmAssetGroups(
                  {GamePrefabType::Particles, GamePrefabType::GameObject})),
              5);
    StepToNextSecond();
    capture.Clear();

    std::vector<PooledObject*> sparks;
    for (int i = 0; i < 3; ++i)
        sparks.push_back(Pool().GetGameObject("HitSpark.particles", glm::vec3(i, 0, 0), kNoTurn, nullptr));
    for (PooledObject* spark : sparks) ASSERT_NE(spark, nullptr);
    for (PooledObject* spark : sparks) Pool().Destroy(*spark, 0.2f);
    EXPECT_EQ(Pool().QueuedCount(), 3u);
    // Asked for again in the same frame: the returned ones are still on, so a new object comes.
    PooledObject* fresh = Pool().GetGameObject("HitSpark.particles", glm::vec3(0), kNoTurn, nullptr);
    EXPECT_NE(fresh, sparks[0]);
    EXPECT_TRUE(sparks[0]->IsActive());

    StepUntil(fixture.world.GetClock().Time() + 0.3);  // off now, not filed before the second ends
    EXPECT_FALSE(sparks[0]->IsActive());
    EXPECT_EQ(Pool().PooledCount("HitSpark.particles"), 0u);
    EXPECT_FALSE(capture.ContainsPart("objectPoolSize"));
    StepToNextSecond();
    EXPECT_EQ(Pool().PooledCount("HitSpark.particles"), 3u);
    EXPECT_TRUE(capture.Contains("PooledGamePrefabRepository: objectPoolSize:1"));
    EXPECT_TRUE(capture.Contains("PooledGamePrefabRepository: objectPoolSize: HitSpark.particles - 3"));

    // Reuse, oldest first, placed and switched on; the pool name is exact.
    engine::GameObject& parent = fixture.world.CreateGameObject("Holder");
    PooledObject* reused = Pool().GetGameObject("HitSpark.particles", glm::vec3(7, 8, 9), kNoTurn, &parent);
    EXPECT_EQ(reused, sparks[0]);
    EXPECT_TRUE(reused->IsActive());
    EXPECT_EQ(reused->Owner().Parent(), &parent);
    EXPECT_EQ(reused->Owner().GetTransform().Position(), glm::vec3(7, 8, 9));
    EXPECT_EQ(Pool().GetPrefabInstance("HitSpark.particles", glm::vec3(0), kNoTurn), sparks[1]);
    PooledObject* otherCase = Pool().GetPrefabInstance("hitspark.PARTICLES", glm::vec3(0), kNoTurn);
    ASSERT_NE(otherCase, nullptr);
    EXPECT_NE(otherCase, sparks[2]);
    EXPECT_EQ(Pool().PooledCount("HitSpark.particles"), 1u);
}

TEST_F(PooledGamePrefabRepositoryTest, AnObjectHandedBackTwiceIsFiledOnce) {
    PooledObject* crate = Pool().GetGameObject("WoodenCrate.gameObject", glm::vec3(0), kNoTurn, nullptr);
    ASSERT_NE(crate, nullptr);
    Pool().Destroy(*crate, 0.0f);
    Pool().Destroy(*crate, 0.0f);
    EXPECT_TRUE(capture.Contains(
        "PooledGamePrefabRepository: WoodenCrate.gameObject(Clone) was handed back twice; ignored"));
    StepToNextSecond();
    EXPECT_EQ(Pool().PooledCount("WoodenCrate.gameObject"), 1u);
    EXPECT_EQ(Pool().GetGameObject("WoodenCrate.gameObject", glm::vec3(0), kNoTurn, nullptr), crate);
    EXPECT_NE(Pool().GetGameObject("WoodenCrate.gameObject", glm::vec3(0), kNoTurn, nullptr), crate);
    // Once handed out again it may come back again.
    Pool().Destroy(*crate, 0.0f);
    EXPECT_EQ(Pool().QueuedCount(), 1u);
}

// A projectile is handed back with its life time as it is fired and switched off at once when it
// hits: the earlier switch-off must not reach it in its next use.
TEST_F(PooledGamePrefabRepositoryTest, ASwitchOffBroughtForwardReplacesThePendingOneAndNoneOutlivesItsUse) {
    PooledObject* shot = Pool().GetGameObject("WoodenCrate.gameObject", glm::vec3(0), kNoTurn, nullptr);
    ASSERT_NE(shot, nullptr);
    const double firedAt = fixture.world.GetClock().Time();
    Pool().Destroy(*shot, 2.5f);
    shot->Deactivate(0.0f);
    fixture.world.Step(0.02f);
    EXPECT_FALSE(shot->IsActive());
    StepToNextSecond();
    ASSERT_EQ(Pool().GetGameObject("WoodenCrate.gameObject", glm::vec3(0), kNoTurn, nullptr), shot);
    StepUntil(firedAt + 3.0);
    EXPECT_TRUE(shot->IsActive()) << "the first use's life time ended nothing";

    // Switched off by hand while a switch-off is pending, then handed out again: the same.
    Pool().Destroy(*shot, 1.0f);
    shot->DeactivateGameObject();
    StepToNextSecond();
    ASSERT_EQ(Pool().GetGameObject("WoodenCrate.gameObject", glm::vec3(0), kNoTurn, nullptr), shot);
    StepUntil(fixture.world.GetClock().Time() + 1.5);
    EXPECT_TRUE(shot->IsActive());
}

TEST_F(PooledGamePrefabRepositoryTest, LongDelaysAreRequeuedAndDestroyedObjectsAreSkipped) {
    PooledObject* slow = Pool().GetGameObject("HitSpark.particles", glm::vec3(0), kNoTurn, nullptr);
    PooledObject* doomed = Pool().GetGameObject("HitSpark.particles", glm::vec3(0), kNoTurn, nullptr);
    PooledObject* filedThenLost =
        Pool().GetGameObject("WoodenCrate.gameObject", glm::vec3(0), kNoTurn, nullptr);
    Pool().Destroy(*slow, 1.5f);
    Pool().Destroy(*doomed, 0.0f);
    Pool().Destroy(*filedThenLost, 0.0f);
    fixture.world.Destroy(doomed->Owner());
    StepToNextSecond();
    EXPECT_EQ(Pool().QueuedCount(), 1u);  // the slow one, still on
    EXPECT_EQ(Pool().PooledCount("HitSpark.particles"), 0u);
    fixture.world.Destroy(filedThenLost->Owner());
    StepToNextSecond();
    StepToNextSecond();
    EXPECT_EQ(Pool().QueuedCount(), 0u);
    EXPECT_EQ(Pool().GetGameObject("HitSpark.particles", glm::vec3(0), kNoTurn, nullptr), slow);
    PooledObject* crate = Pool().GetGameObject("WoodenCrate.gameObject", glm::vec3(0), kNoTurn, nullptr);
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->Alive());
}

}  // namespace
}  // namespace tarnwell::core
