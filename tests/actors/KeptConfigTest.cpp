// A configuration kept for an object: the same record while the name stays, the new name's
// record after a rename, and a missing one asked for (and reported) every time.
#include "CombatWorld.h"

#include "actors/KeptConfig.h"

namespace {

using namespace actors_test;

TEST(KeptConfigTest, KeepsTheRecordWhileTheNameStaysAndAsksAgainForANewNameOrAMissingOne) {
    engine::World world;
    world.CreateEmptyScene("Kept");
    core::PrefabConfigurationProvider provider(
        {std::make_shared<TestConfig>("Droid.unitActor"), std::make_shared<TestConfig>("Cop.unitActor")});
    engine::GameObject& actor = world.CreateGameObject("Droid.unitActor(Clone)");
    actors::KeptConfig kept;
    engine::LogCapture log;

    const core::IPrefabConfiguration* droid = kept.For(provider, actor);
    ASSERT_NE(droid, nullptr);
    EXPECT_EQ(droid->PrefabName(), "Droid.unitActor");
    EXPECT_EQ(kept.For(provider, actor), droid);

    actor.SetName("Cop.unitActor");
    const core::IPrefabConfiguration* cop = kept.For(provider, actor);
    ASSERT_NE(cop, nullptr);
    EXPECT_EQ(cop->PrefabName(), "Cop.unitActor");

    actor.SetName("Ghost.thing");
    EXPECT_EQ(kept.For(provider, actor), nullptr);
    EXPECT_EQ(kept.For(provider, actor), nullptr);
    EXPECT_EQ(log.Count("ghost.thing has no configuration."), 2u);
}

}  // namespace
