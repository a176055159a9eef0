// The start-up thumbnail loader of the game's wiring over the whole packaged catalogue, drawn
// without pixels (the sizes and the cache are what matter here): the sizes it renders at by device
// and settings, what it leaves behind, and a second start that renders nothing.

#include "core/config/CleanName.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/settings/GameSettings.h"
#include "engine/log/Log.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/ThumbnailWorld.h"
#include "ui/SnapshotLoader.h"

#include <gtest/gtest.h>

namespace tarnwell::ui::testing {
namespace {

// Stands in for the processor count, which this machine fixes.
class StandInDevice final : public core::IDevice {
public:
    explicit StandInDevice(bool lowQuality) : lowQuality_(lowQuality) {}
    [[nodiscard]] bool IsLowQuality() const override { return lowQuality_; }

private:
    bool lowQuality_;
};

TEST(SnapshotLoaderTest, EnvironmentsRenderAtTheLargeSizeAndTheOtherKindsAtTheSmallOneByDeviceAndSettings) {
    struct Case {
        int small, large;
        bool lowQuality;
        int weapon, environment;
    };
    const Case cases[] = {
        {512, 456, false, 512, 456},  // the content's values
        {512, 456, true, 256, 312},   // a weak device
        {0, 456, false, 256, 456},    // none set: 256 even on a fast device
        {512, 0, false, 512, 312},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.small << " " << c.large << " " << c.lowQuality);
        testing_io::TempFolder data;
        ThumbnailWorld game(nullptr, data.Path());
        core::GameSettings settings;
        settings.SmallSpriteResolution = c.small;
        settings.LargeSpriteResolution = c.large;
        auto gameConfig = std::make_shared<tarnwell_testing::TestConfig>("Game");
        gameConfig->Set(core::Config::GameSettings, settings);
        SnapshotLoader loader(*game.world, game.Store(), game.Factory(),
                              std::make_shared<core::PrefabConfigurationProvider>(
                                  std::vector<std::shared_ptr<const core::IPrefabConfiguration>>{gameConfig}),
                              game.Cache(), std::make_shared<StandInDevice>(c.lowQuality));
        game.Run(loader.LoadAll());
        ASSERT_NE(game.Cache()->GetTexture("Pistol.weapon"), nullptr);
        EXPECT_EQ(game.Cache()->GetTexture("Pistol.weapon")->Width(), c.weapon);
        EXPECT_EQ(game.Cache()->GetTexture("Coin.money")->Height(), c.weapon);
        EXPECT_EQ(game.Cache()->GetTexture("Default.enviroment")->Width(), c.environment);
    }
}

TEST(SnapshotLoaderTest, EveryTemplateOfTheEightKindsIsRenderedOnceAndASecondStartReadsThemAll) {
    testing_io::TempFolder data;
    const fs::path folder = data.Path() / "spritecache" / engine::DeviceInfo::ApplicationVersion();
    size_t rendered = 0;
    {
        ThumbnailWorld game(nullptr, data.Path());
        engine::LogCapture log;
        game.Run(game.Scope().Resolve<core::ISnapshotLoader>()->LoadAll());
        for (const auto& line : log.Lines()) rendered += line.text.rfind("Snapshot taken:", 0) == 0;
        // Left as the screens expect it: templates released, the scene open, nothing of a rendering.
        EXPECT_FALSE(game.Store()->GetPrefabName("Pistol.weapon"));
        EXPECT_TRUE(game.world->IsSceneLoaded("SnapshotScene"));
        EXPECT_TRUE(game.Roots("SnapshotCamera").empty());
        for (const char* key :
             {"Pistol.weapon", "Coin.money", "3.gems", "Weapon.chest", "Cop.unitActor",
              "PlayerCyberPunk.PlayerUnitActor", "Default.enviroment", "PistolAmmoBox.ammo"}) {
            const std::string file = core::ToLowerInvariant(key) + ".png";
            EXPECT_TRUE(fs::exists(folder / file)) << file;
        }
    }
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, rendered) << "one file per rendering, none twice";
    EXPECT_GT(files, 50u);

    ThumbnailWorld again(nullptr, data.Path());
    engine::LogCapture log;
    again.Run(again.Scope().Resolve<core::ISnapshotLoader>()->LoadAll());
    for (const auto& line : log.Lines()) EXPECT_NE(line.text.rfind("Snapshot taken:", 0), 0u) << line.text;
}

}  // namespace
}  // namespace tarnwell::ui::testing
