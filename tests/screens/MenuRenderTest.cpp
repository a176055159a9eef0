// The menus drawn: the main menu with the character on its pedestal, the zones, a zone's levels
// with thumbnails and stars, and the statistics, each left as a PNG in the temporary folder
// ("menu_main.png", "menu_zones.png", "menu_zone.png", "menu_statistics.png").

#include "core/levels/LevelProgress.h"
#include "engine/io/SaveStorage.h"
#include "progress/LevelProgressRecord.h"
#include "progress/PlayerStatisticsRecord.h"
#include "tests/screens/MenuRenderScenario.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarnwell::screens {
namespace {

using testing::kScreenHeight;
using testing::kScreenWidth;
namespace fs = std::filesystem;

class MenuRenderTest : public testing::MenuRenderScenario {};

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

    // A weapon fired, so that the statistics show an accuracy bar part filled.
    core::PlayerStatistics statistics;
    statistics.WeaponStats.push_back(std::make_shared<core::WeaponStatistic>(
        core::WeaponStatistic{.PrefabName = "Pistol.weapon", .Kills = 4, .Shots = 8, .Hits = 3}));
    ASSERT_TRUE(engine::SaveStorage(engine::DataFolder(DataPath()))
                    .Write(progress::PlayerStatisticsFile(), progress::PlayerStatisticsRecord(), statistics));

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
