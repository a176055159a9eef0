// The victory and defeat dialogs over the first campaign level, drawn off screen and left as
// "tarnwell_victory_dialog.png" and "tarnwell_defeat_dialog.png" in the temporary folder.

#include "core/events/EventType.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/level/LevelRun.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace tarnwell::level {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
// The dialogs' panel colour.
constexpr glm::vec3 kPanel{0.13f, 0.17f, 0.27f};

engine::Texture Shoot(const std::function<void(tarnwell_testing::LevelRun&)>& end, const std::string& file) {
    std::unique_ptr<engine::GraphicsDevice> device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
    if (device == nullptr)
        return engine::Texture(1, 1);
    tarnwell_testing::EngineModules modules = tarnwell_testing::HeadlessRender();
    modules.device = device.get();
    modules.renderSize = glm::ivec2(kWidth, kHeight);
    tarnwell_testing::LevelRun run(false, modules);
    const auto first = run.levels->GetLevels().front();
    EXPECT_TRUE(run.Open(first->LevelName(), first->Zone()));
    end(run);
    return tarnwell_testing::CaptureScreen(*run.test.render, kWidth, kHeight, file);
}

// A point of the panel beside its contents: the left margin, half way up.
glm::vec3 PanelMargin(const engine::Texture& shot) {
    return glm::vec3(shot.GetPixel(kWidth * 27 / 100, kHeight / 2)) / 255.0f;
}

TEST(LevelEndRenderTest, TheVictoryDialogStandsOverTheLevel) {
    const engine::Texture shot = Shoot(
        [](tarnwell_testing::LevelRun& run) {
            run.bus->TriggerEvent(core::EventType::ObjectiveSpawned);
            run.bus->TriggerEvent(core::EventType::ObjectiveComplete);
            run.test.Seconds(7.0f);
        },
        "tarnwell_victory_dialog.png");
    ASSERT_EQ(shot.Width(), kWidth) << "no off-screen GL ES context";
    EXPECT_LT(glm::distance(PanelMargin(shot), kPanel), 0.1f);
}

TEST(LevelEndRenderTest, TheDefeatDialogStandsOverTheLevel) {
    const engine::Texture shot = Shoot(
        [](tarnwell_testing::LevelRun& run) {
            run.bus->TriggerEvent(core::EventType::PlayerDeath);
            run.test.Seconds(3.5f);
        },
        "tarnwell_defeat_dialog.png");
    ASSERT_EQ(shot.Width(), kWidth) << "no off-screen GL ES context";
    EXPECT_LT(glm::distance(PanelMargin(shot), kPanel), 0.1f);
}

}  // namespace
}  // namespace tarnwell::level
