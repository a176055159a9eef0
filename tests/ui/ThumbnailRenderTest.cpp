// Thumbnails photographed by the game's own thumbnail service, over the packaged templates and
// the packaged "SnapshotScene", through a real GL ES context on SDL's off-screen surface; the
// pictures land in the thumbnail cache of a temporary data folder. Each test writes what it
// rendered to the temporary folder as a PNG to look at.

#include "core/config/CleanName.h"
#include "core/settings/SnapShotSettings.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/ThumbnailWorld.h"
#include "ui/SnapshotCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace tarnwell::ui::testing {
namespace {

using tarnwell_testing::TestConfig;

class ThumbnailRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::GraphicsSettings settings;
        settings.width = 64;
        settings.height = 64;
        settings.visible = false;
        settings.vsync = false;
        device_ = engine::GraphicsDevice::Create(settings);
    }
    static void TearDownTestSuite() { device_.reset(); }
    void SetUp() override { ASSERT_NE(device_, nullptr) << "no off-screen GL ES context"; }

    /// A world whose template store holds the crates, with a probe template that renders the metal
    /// crate in its place under `shot`.
    std::unique_ptr<ThumbnailWorld> Boot(std::optional<core::SnapShotSettings> shot = std::nullopt) {
        std::vector<std::shared_ptr<core::IPrefabConfiguration>> configs;
        if (shot) {
            auto probe = std::make_shared<TestConfig>("Probe.gameObject");
            probe->Set(core::Config::SnapShotSettings, *shot);
            configs.push_back(probe);
        }
        auto made = std::make_unique<ThumbnailWorld>(device_.get(), data.Path(), std::move(configs));
        made->Load({"GameObject"});
        return made;
    }
    [[nodiscard]] fs::path FileOf(const std::string& key) const {
        return data.Path() / "spritecache" / engine::DeviceInfo::ApplicationVersion() / (key + ".png");
    }
    static void Keep(const engine::Texture& texture, const std::string& name) {
        const auto png = texture.EncodeToPNG();
        std::ofstream(fs::temp_directory_path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    static std::unique_ptr<engine::GraphicsDevice> device_;
    testing_io::TempFolder data;
};

std::unique_ptr<engine::GraphicsDevice> ThumbnailRenderTest::device_;

constexpr glm::vec3 kFacing{0.0f};
constexpr glm::vec3 kInFront{0.0f, 0.0f, 2.0f};

TEST_F(ThumbnailRenderTest,
       AnOrthographicCubeFillsTheMiddleOfAPictureOfExactlyTheSizeAskedOnTransparentCorners) {
    auto game = Boot();
    const auto sprite =
        game->Factory()->CreateSnapshot("MetalCrate.gameObject", 96, 64, glm::vec2(9.0f), {0.25f, 0.75f},
                                        250.0f, kInFront, glm::vec3(1.0f), kFacing);
    ASSERT_TRUE(sprite);
    const engine::Texture& picture = *sprite->GetTexture();
    Keep(picture, "tarnwell_thumbnail_cube.png");
    ASSERT_EQ(picture.Width(), 96);
    ASSERT_EQ(picture.Height(), 64);
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 250.0f);
    EXPECT_EQ(sprite->TextureRect().width, 96.0f);

    // The unit cube seen face on by a camera two units high: the middle half of the height.
    const glm::u8vec4 centre = picture.GetPixel(48, 32);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, 40);
    EXPECT_LT(std::abs(int(centre.r) - int(centre.b)), 40) << "the metal crate is grey";
    for (glm::ivec2 corner : {glm::ivec2(1, 1), glm::ivec2(94, 1), glm::ivec2(1, 62), glm::ivec2(94, 62)}) {
        EXPECT_EQ(picture.GetPixel(corner.x, corner.y), glm::u8vec4(0)) << corner.x << "," << corner.y;
    }
    EXPECT_EQ(picture.GetPixel(48, 44).a, 255);
    EXPECT_EQ(picture.GetPixel(48, 52).a, 0);

    // Cached once, under the lower-cased key, in memory and on disk; the instance and the camera go
    // at the end of the frame, and the layers of the rendered hierarchy were put back.
    EXPECT_TRUE(fs::exists(FileOf("metalcrate.gameobject")));
    EXPECT_NE(game->Cache()->GetTexture("METALCRATE.gameObject"), nullptr);
    game->Step();
    EXPECT_TRUE(game->Roots("SnapshotCamera").empty());
    EXPECT_TRUE(game->Roots("MetalCrate.gameObject").empty());

    // Asked again at another size and framing: the picture built first, without a new camera.
    const auto again = game->Factory()->CreateSnapshot("MetalCrate.gameObject", 128, 128);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetTexture(), sprite->GetTexture());
    EXPECT_TRUE(game->Roots("SnapshotCamera").empty());
}

TEST_F(ThumbnailRenderTest,
       TheOverrideTemplateIsRenderedAndCachedUnderItsOwnNameAtTheSizeOfItsFirstRendering) {
    core::SnapShotSettings shot;
    shot.PrefabOverride = "MetalCrate.gameObject";
    auto game = Boot(shot);
    auto sprite = game->Factory()->CreateSnapshot("Probe.gameObject");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->Width(), 64) << "no size asked: 64 x 64";
    EXPECT_EQ(sprite->GetTexture()->Height(), 64);
    EXPECT_TRUE(fs::exists(FileOf("metalcrate.gameobject")));
    EXPECT_FALSE(fs::exists(FileOf("probe.gameobject")));
    EXPECT_EQ(game->Cache()->GetTexture("Probe.gameObject"), nullptr);

    // A later start: the file is read, not rendered again, whatever the size asked.
    game.reset();
    game = Boot(shot);
    engine::LogCapture log;
    sprite = game->Factory()->CreateSnapshot("MetalCrate.gameObject", 300, 300);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->Width(), 64);
    EXPECT_FALSE(log.ContainsPart("Snapshot taken:"));
}

TEST_F(ThumbnailRenderTest, PixelsPerUnitOfZeroOrLessMeanSixHundredInTheConfiguredFormOnly) {
    struct Case {
        bool configured;
        float unitsPerPixel;
        std::optional<float> expected;  // none: no picture
    };
    const Case cases[] = {{true, 0.0f, 600.0f},
                          {true, -3.0f, 600.0f},
                          {true, 250.0f, 250.0f},
                          {false, 250.0f, 250.0f},
                          {false, 0.0f, std::nullopt}};
    for (const Case& c : cases) {
        core::SnapShotSettings shot;
        shot.PrefabOverride = "MetalCrate.gameObject";
        shot.UnitPerPixeles = c.unitsPerPixel;
        auto game = Boot(shot);
        const auto sprite = c.configured
                                ? game->Factory()->CreateSnapshot("Probe.gameObject", 16, 16)
                                : game->Factory()->CreateSnapshot("MetalCrate.gameObject", 16, 16, {}, {},
                                                                  c.unitsPerPixel, kInFront, {1, 1, 1}, {});
        SCOPED_TRACE(::testing::Message() << c.configured << " " << c.unitsPerPixel);
        ASSERT_EQ(sprite.has_value(), c.expected.has_value());
        if (sprite) {
            EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), *c.expected);
        }
    }
}

TEST_F(ThumbnailRenderTest, AnUnknownNameGivesNoPictureAndStoresNothing) {
    auto game = Boot();
    EXPECT_FALSE(game->Factory()->CreateSnapshot("Nothing.gameObject"));
    EXPECT_EQ(game->Cache()->GetTexture("Nothing.gameObject"), nullptr);
    EXPECT_FALSE(fs::exists(FileOf("nothing.gameobject")));
    game->Step();
    EXPECT_TRUE(game->Roots("SnapshotCamera").empty());
}

TEST_F(ThumbnailRenderTest, ACameraSizeAboveOneGivesAPerspectiveCameraThatClearsWithTheSceneSky) {
    auto game = Boot();
    game->Load({"Enviroment"});
    const auto sprite = game->Factory()->CreateSnapshot("Default.enviroment", 96, 96);
    ASSERT_TRUE(sprite);
    const engine::Texture& picture = *sprite->GetTexture();
    Keep(picture, "tarnwell_thumbnail_environment.png");
    // No transparent pixel anywhere: the sky of "SnapshotScene" behind the ground and towers.
    for (glm::ivec2 p : {glm::ivec2(1, 1), glm::ivec2(94, 94), glm::ivec2(1, 94), glm::ivec2(48, 48)}) {
        EXPECT_EQ(picture.GetPixel(p.x, p.y).a, 255) << p.x << "," << p.y;
    }
    const glm::u8vec4 top = picture.GetPixel(2, 93);
    EXPECT_GT(top.b, top.r) << "the top corner shows the blue of the sky";
}

// Every thumbnail the start-up renders, side by side on a grey sheet in the build folder.
TEST_F(ThumbnailRenderTest, TheStartUpRendersEveryTemplateOfTheEightKindsVisiblyOntoAContactSheet) {
    auto game = std::make_unique<ThumbnailWorld>(device_.get(), data.Path());
    game->Run(game->Scope().Resolve<core::ISnapshotLoader>()->LoadAll());
    const fs::path folder = data.Path() / "spritecache" / engine::DeviceInfo::ApplicationVersion();
    std::vector<std::string> keys;
    for (const auto& entry : fs::directory_iterator(folder)) keys.push_back(entry.path().stem().string());
    std::sort(keys.begin(), keys.end());
    ASSERT_GT(keys.size(), 50u);

    constexpr int kCell = 128, kColumns = 10;
    const int rows = static_cast<int>((keys.size() + kColumns - 1) / kColumns);
    engine::Texture sheet(kColumns * kCell, rows * kCell);
    for (auto& pixel : sheet.MutablePixels()) pixel = {70, 70, 76, 255};
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto picture = game->Cache()->GetTexture(keys[i]);
        ASSERT_NE(picture, nullptr) << keys[i];
        int opaque = 0;
        for (const glm::u8vec4& p : picture->Pixels()) opaque += p.a > 128;
        const double share = static_cast<double>(opaque) / static_cast<double>(picture->Pixels().size());
        EXPECT_GT(share, 0.002) << keys[i] << " shows nothing";
        // Only the environment, seen in perspective against the sky, fills its picture.
        if (keys[i] != "default.enviroment") {
            EXPECT_LT(share, 0.98) << keys[i] << " fills its whole picture";
        }
        // Row 0 of the sheet at the bottom, as the pictures' own rows run.
        const int left = static_cast<int>(i % kColumns) * kCell;
        const int bottom = (rows - 1 - static_cast<int>(i / kColumns)) * kCell;
        for (int y = 2; y < kCell - 2; ++y) {
            for (int x = 2; x < kCell - 2; ++x) {
                const glm::u8vec4 p =
                    picture->GetPixel(x * picture->Width() / kCell, y * picture->Height() / kCell);
                const glm::u8vec4 under = sheet.GetPixel(left + x, bottom + y);
                const float a = p.a / 255.0f;
                sheet.SetPixel(left + x, bottom + y,
                               glm::u8vec4(glm::vec4(p) * a + glm::vec4(under) * (1.0f - a)));
            }
        }
        std::printf("%2zu %s\n", i, keys[i].c_str());
    }
    const auto png = sheet.EncodeToPNG();
    std::ofstream(fs::path(TARNWELL_TEST_OUTPUT) / "thumbnail_contact_sheet.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace
}  // namespace tarnwell::ui::testing
