// The orientation the scene report carries; the report itself runs in the sign-in scenario.

#include "core/social/AnalyticsPlugin.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

TEST(AnalyticsPluginTest, OnlyAScreenNarrowerThanItIsHighIsPortrait) {
    const struct {
        glm::ivec2 screen;
        const char* orientation;
    } cases[] = {
        {{1080, 1920}, "Portrait"},
        {{1920, 1080}, "Landscape"},
        {{1000, 1000}, "Landscape"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsPlugin::Orientation(c.screen), c.orientation) << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
}  // namespace tarnwell::core
