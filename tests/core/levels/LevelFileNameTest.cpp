/*
 * Runs names through LevelFileName and expects either an InvalidName error or the unchanged name
 * followed by a dot and the extension.
 */
#include "core/levels/LevelFileName.h"

#include "tests/core/levels/HostileLevelNames.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwell::core {
namespace {

TEST(LevelFileNameTest, RefusesNamesThatCouldLeaveOrHideInTheDataFolder) {
    for (const auto& name : testing_levels::HostileLevelNames()) {
        auto file = LevelFileName(name, "level");
        ASSERT_FALSE(file.Ok()) << name;
        EXPECT_EQ(file.Error().code, engine::ErrorCode::InvalidName) << name;
        EXPECT_EQ(file.Error().message.rfind("Invalid level name: ", 0), 0u) << file.Error().message;
    }
    // The 64-character name sits at the length limit, as the refused list holds one of 65. A
    // single inner dot passes, while "a..b" is refused.
    const std::string accepted[] = {"Level 1", "Docks.v2", "Straße", std::string(64, 'x'), "MultiplayerTest"};
    for (const auto& name : accepted) {
        auto file = LevelFileName(name, "levelprogress");
        ASSERT_TRUE(file.Ok()) << name;
        EXPECT_EQ(file.Value(), name + ".levelprogress");
    }
}

}  // namespace
}  // namespace tarnwell::core
