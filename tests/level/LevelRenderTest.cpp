// Campaign levels as the player sees them at their first frame of play, drawn off screen and left
// in the temporary folder: the first level as "tarnwell_level_first_frame.png", the first level
// with enemies as "tarnwell_level_enemies_first_frame.png".

#include "core/contracts/actors/IInteractive.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "level/InteractiveObjective.h"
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

// Pixel rows count from the bottom of the picture.
glm::vec3 Pixel(const engine::Texture& shot, int x, int y) {
    return glm::vec3(shot.GetPixel(x, y)) / 255.0f;
}

class LevelRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        device_ = tarnwell_testing::HiddenDevice(kWidth, kHeight);
        ASSERT_NE(device_, nullptr) << "no off-screen GL ES context";
        tarnwell_testing::EngineModules modules = tarnwell_testing::HeadlessRender();
        modules.device = device_.get();
        modules.renderSize = glm::ivec2(kWidth, kHeight);
        run_ = std::make_unique<tarnwell_testing::LevelRun>(false, modules);
    }
    void TearDown() override {
        run_.reset();
        device_.reset();
    }

    /// Opens the level and draws its first frame of play into `fileName`.
    engine::Texture FirstFrame(const core::ILevel& level, const char* fileName) {
        EXPECT_TRUE(run_->Open(level.LevelName(), level.Zone()));
        run_->test.Steps(1);
        return tarnwell_testing::CaptureScreen(*run_->test.render, kWidth, kHeight, fileName);
    }

    std::unique_ptr<engine::GraphicsDevice> device_;
    std::unique_ptr<tarnwell_testing::LevelRun> run_;
};

TEST_F(LevelRenderTest, TheFirstLevelReadsAsAPlaceAtItsFirstFrameOfPlay) {
    const auto first = run_->levels->GetLevels().front();
    const engine::Texture shot = FirstFrame(*first, "tarnwell_level_first_frame.png");
    // Sky over the skyline at the top, the lit floor below it, the player in the middle, and its
    // health bar at the top left in the bar's warm colour.
    const glm::vec3 sky = MeanColour(shot, kHeight - kHeight / 20, kHeight);
    const glm::vec3 floor = MeanColour(shot, 0, kHeight / 10);
    EXPECT_GT(sky.b, sky.r) << "a blue sky";
    EXPECT_GT(floor.r + floor.g + floor.b, 0.6f);
    EXPECT_GT(glm::distance(sky, floor), 0.1f);
    const glm::vec3 middle = Pixel(shot, kWidth / 2, kHeight / 2);
    EXPECT_GT(glm::distance(middle, floor), 0.1f);
    const glm::vec3 bar = Pixel(shot, kWidth / 8, kHeight - kHeight / 18);
    EXPECT_GT(bar.r, 0.7f);
    EXPECT_LT(bar.b, 0.4f);
}

TEST_F(LevelRenderTest, TheFirstLevelWithEnemiesShowsThemWithTheirHealthBarsAtItsFirstFrame) {
    std::shared_ptr<core::ILevel> withEnemies;
    for (const auto& level : run_->levels->GetLevels()) {
        for (size_t r = 0; r < level->Enemies().Rows() && withEnemies == nullptr; ++r)
            for (size_t c = 0; c < level->Enemies().Columns(); ++c)
                if (level->Enemies().At(r, c).starts_with("Enemy"))
                    withEnemies = level;
        if (withEnemies != nullptr)
            break;
    }
    ASSERT_NE(withEnemies, nullptr);
    FirstFrame(*withEnemies, "tarnwell_level_enemies_first_frame.png");
    const auto enemies = run_->Generator()->GetEnemies();
    ASSERT_FALSE(enemies.empty());
    // Each enemy and its bar stand inside the picture the main camera draws.
    engine::Camera* camera = engine::Camera::Main(run_->test.world);
    ASSERT_NE(camera, nullptr);
    int inView = 0;
    for (engine::GameObject* enemy : enemies) {
        const auto* bar = enemy->GetComponentInChildren<engine::Canvas>();
        ASSERT_NE(bar, nullptr) << enemy->Name();
        const glm::vec3 at = camera->WorldToScreenPoint(bar->Owner().GetTransform().Position());
        inView += at.z > 0.0f && at.x > 0.05f * kWidth && at.x < 0.95f * kWidth && at.y > 0.05f * kHeight &&
                          at.y < 0.95f * kHeight
                      ? 1
                      : 0;
    }
    EXPECT_GE(inView, 2);
}

// The first level's conversation: the camera leaves its play view for the view over the player's
// shoulder, turned to the officer, under the conversation's dialog.
TEST_F(LevelRenderTest, AConversationTurnsTheCameraToTheSpeaker) {
    const auto first = run_->levels->GetLevels().front();
    FirstFrame(*first, "tarnwell_level_before_conversation.png");
    run_->test.Seconds(2.0f);
    auto objectives = run_->test.world.FindObjectsOfType<InteractiveObjective>();
    ASSERT_EQ(objectives.size(), 1u);
    engine::GameObject* officer = objectives.front()->SpawnedObject();
    ASSERT_NE(officer, nullptr);
    officer->GetComponent<core::IInteractive>()->StartInteraction();
    run_->test.Seconds(2.0f);
    tarnwell_testing::CaptureScreen(*run_->test.render, kWidth, kHeight, "tarnwell_level_conversation.png");
    engine::Camera* camera = engine::Camera::Main(run_->test.world);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 speaker =
        camera->WorldToScreenPoint(officer->GetTransform().Position() + glm::vec3(0, 1, 0));
    EXPECT_GT(speaker.z, 0.0f) << "in front of the camera";
    EXPECT_NEAR(speaker.x, kWidth / 2.0f, kWidth / 4.0f) << "near the middle of the picture";
    const glm::vec3 player = run_->Generator()->GetPlayer1()->GetTransform().Position();
    EXPECT_LT(glm::distance(camera->GetTransform().Position(), player), 9.0f) << "close over the shoulder";
}

}  // namespace
}  // namespace tarnwell::level
