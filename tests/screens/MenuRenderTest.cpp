// The menus drawn: the main menu with the character on its pedestal, the zones, a zone's levels
// with thumbnails and stars, and the statistics, each left as a PNG in the temporary folder
// ("menu_main.png", "menu_zones.png", "menu_zone.png", "menu_statistics.png").

#include "core/levels/LevelProgress.h"
#include "progress/LevelProgressRecord.h"
#include "tests/screens/MenuScenario.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace tarnwell::screens {
namespace {

using testing::kScreenHeight;
using testing::kScreenWidth;
using testing::MenuScenario;
namespace fs = std::filesystem;

class MenuRenderTest : public MenuScenario {
protected:
    std::unique_ptr<engine::GraphicsDevice> device =
        tarnwell_testing::HiddenDevice(kScreenWidth, kScreenHeight);

    void TearDown() override {
        MenuScenario::TearDown();
        device.reset();
    }
    /// The screen after a few frames, written out; the number of distinct colours in it.
    size_t Shot(const std::string& file) {
        Frames(10);
        const engine::Texture shot =
            tarnwell_testing::CaptureScreen(*render, kScreenWidth, kScreenHeight, file);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < kScreenHeight; y += 7)
            for (int x = 0; x < kScreenWidth; x += 7) {
                const glm::u8vec4 c = shot.GetPixel(x, y);
                colours.insert((static_cast<std::uint32_t>(c.r >> 3) << 10) |
                               (static_cast<std::uint32_t>(c.g >> 3) << 5) |
                               static_cast<std::uint32_t>(c.b >> 3));
            }
        return colours.size();
    }
};

TEST_F(MenuRenderTest, EveryMenuOnTheRoadIsDrawn) {
    if (device == nullptr)
        GTEST_SKIP() << "no GL ES context here";
    core::LevelProgress progress;
    progress.Name = "Checkpoint";
    progress.starsAwarded = 3;
    progress.lastCompletedOn = "2026-12-01T10:00:00.0000000Z";
    fs::create_directories(DataPath());
    const auto bytes = progress::EncodeLevelProgress(progress).Value();
    std::ofstream(DataPath() / "Checkpoint.levelprogress", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    BootWithInput(device.get());
    world->LoadScene("SignIn");
    ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000));
    EXPECT_GT(Shot("menu_main.png"), 20u);
    Click("Play");
    ASSERT_TRUE(UntilShown("Zones", "Outskirts"));
    EXPECT_GT(Shot("menu_zones.png"), 20u);
    Click("Outskirts");
    ASSERT_TRUE(UntilShown("Zone", "Yard"));
    EXPECT_GT(Shot("menu_zone.png"), 20u);
    Click("Main Menu");
    ASSERT_TRUE(UntilShown("MainMenu", "Points"));
    Click("Points");
    ASSERT_TRUE(UntilShown("Statistics", "Achievement"));
    EXPECT_GT(Shot("menu_statistics.png"), 20u);
}

}  // namespace
}  // namespace tarnwell::screens
