/*
 * Follows one scene object from creation to destruction. Its instance name leads to the
 * configuration of its template; once it is destroyed, the same calls through the handle see an
 * empty name and find nothing.
 */
#include "core/config/CleanName.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "tests/core/config/TestConfigurations.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

TEST(SceneObjectLookupTest, InstanceFindsItsTemplateConfigurationUntilDestroyed) {
    const PrefabConfigurationProvider provider({std::make_shared<testing::PistolConfig>()});
    engine::World world;
    engine::GameObject& pistol = world.CreateGameObject("Pistol.weapon(Clone)");
    const engine::Handle<engine::GameObject> handle(&pistol);

    EXPECT_EQ(GetCleanName(handle.Get()), "Pistol.weapon");
    const IPrefabConfiguration* config = provider.GetConfigFor(handle.Get());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->PrefabName(), "Pistol.weapon");

    world.Destroy(pistol);
    // The handle is checked only after this step, so nothing is claimed about the time between
    // Destroy and the step.
    world.Step(0.02f);
    engine::LogCapture capture;
    EXPECT_EQ(GetCleanName(handle.Get()), "");
    EXPECT_EQ(provider.GetConfigFor(handle.Get()), nullptr);
    EXPECT_TRUE(capture.Contains(" has no configuration."));
}

}  // namespace
}  // namespace tarnwell::core
