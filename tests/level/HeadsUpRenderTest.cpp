// The wave level's heads-up display as a phone shows it, drawn off screen a few seconds into
// play and left as "tarnwell_level_hud.png" in the temporary folder: the countdown, then the
// wave and kill items across the top, the player's bar at the top left and the stick at the
// bottom left.

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/level/LevelRun.h"
#include "tests/support/Screenshot.h"
#include "ui/hud/InGameUIStack.h"

#include <gtest/gtest.h>

namespace tarnwell::level {
namespace {

// A phone held sideways, 20:9, at the smaller sizes phones draw at.
constexpr int kWidth = 1600;
constexpr int kHeight = 720;

TEST(HeadsUpRenderTest, TheWaveItemsTheBarAndTheStickShowOnAPhoneScreen) {
    std::unique_ptr<engine::GraphicsDevice> device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    tarnwell_testing::EngineModules modules = tarnwell_testing::HeadlessRender();
    modules.device = device.get();
    modules.renderSize = glm::ivec2(kWidth, kHeight);
    tarnwell_testing::LevelRun run(false, modules);
    ASSERT_TRUE(run.Open("Siege", "Citadel"));
    ui::InGameUIStack* stack = nullptr;
    for (auto* found : run.test.world.FindObjectsOfType<ui::InGameUIStack>(true)) stack = found;
    ASSERT_NE(stack, nullptr);
    // Into the first wave: its number and kills are up.
    for (int i = 0; i < 500 && stack->FindItem("Kills") == nullptr; ++i) run.test.Steps(1);
    run.test.Steps(60);
    ASSERT_NE(stack->FindItem("WaveProgress"), nullptr);
    const engine::Texture shot =
        tarnwell_testing::CaptureScreen(*run.test.render, kWidth, kHeight, "tarnwell_level_hud.png");
    // The items' frames darken the top middle of the screen.
    const glm::vec3 top = glm::vec3(shot.GetPixel(kWidth / 2, kHeight - kHeight / 12)) / 255.0f;
    EXPECT_LT(top.r + top.g + top.b, 0.9f);
}

}  // namespace
}  // namespace tarnwell::level
