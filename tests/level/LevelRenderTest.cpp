// The first campaign level as the player sees it at its first frame of play, drawn off screen
// and left as "tarnwell_level_first_frame.png" in the temporary folder.

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/level/LevelRun.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace tarnwell::level {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

glm::vec3 MeanColour(const engine::Texture& shot, int y0, int y1) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = y0; y < y1; y += 4) {
        for (int x = 0; x < kWidth; x += 4) {
            sum += glm::vec3(shot.GetPixel(x, y)) / 255.0f;
            ++n;
        }
    }
    return sum / static_cast<float>(n);
}

TEST(LevelRenderTest, TheFirstLevelReadsAsAPlaceAtItsFirstFrameOfPlay) {
    engine::GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.visible = false;
    settings.vsync = false;
    std::unique_ptr<engine::GraphicsDevice> device = engine::GraphicsDevice::Create(settings);
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    {
        tarnwell_testing::EngineModules modules = tarnwell_testing::HeadlessRender();
        modules.device = device.get();
        modules.renderSize = glm::ivec2(kWidth, kHeight);
        tarnwell_testing::LevelRun run(false, modules);
        const auto first = run.levels->GetLevels().front();
        ASSERT_TRUE(run.Open(first->LevelName(), first->Zone()));
        run.test.Steps(1);
        const engine::Texture shot = tarnwell_testing::CaptureScreen(*run.test.render, kWidth, kHeight,
                                                                     "tarnwell_level_first_frame.png");
        // The lit floor around the player, the player in the middle, and its health bar at the top
        // left in the bar's warm colour.
        const glm::vec3 floor = MeanColour(shot, 0, kHeight / 10);
        EXPECT_GT(floor.r + floor.g + floor.b, 0.6f);
        const glm::vec3 middle = glm::vec3(shot.GetPixel(kWidth / 2, kHeight / 2)) / 255.0f;
        EXPECT_GT(glm::distance(middle, floor), 0.1f);
        const glm::vec3 bar = glm::vec3(shot.GetPixel(kWidth / 8, kHeight - kHeight / 18)) / 255.0f;
        EXPECT_GT(bar.r, 0.7f);
        EXPECT_LT(bar.b, 0.4f);
    }
}

}  // namespace
}  // namespace tarnwell::level
