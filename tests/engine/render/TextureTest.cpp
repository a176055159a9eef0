#include "RenderFixture.h"

#include "engine/log/Log.h"

#include <stb/stb_image.h>

namespace engine::testing {
namespace {

using PngTest = RenderFixture;

TEST_F(PngTest, ARenderedTextureSurvivesAPngRoundTripPixelForPixel) {
    AddBox({0.3f, 0.2f, 0}, {0.9f, 0.6f, 0.1f, 1});
    AddLight({30, 20, 0});
    Camera& camera = AddCamera({0, 0, -4}, false);
    camera.SetBackgroundColor({0, 0, 0, 0});
    camera.GetTransform().SetEulerAngles({5, 10, 0});
    const glm::vec3 box = camera.WorldToScreenPoint({0.3f, 0.2f, -0.5f});
    const Texture rendered = Capture(camera);

    const std::vector<std::uint8_t> png = rendered.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    Texture decoded(2, 2);
    ASSERT_TRUE(decoded.LoadImage(png));
    ASSERT_EQ(decoded.Width(), kSize);
    ASSERT_EQ(decoded.Height(), kSize);
    const auto a = rendered.Pixels();
    const auto b = decoded.Pixels();
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // Transparent background and drawn pixels both went through.
    EXPECT_EQ(decoded.GetPixel(0, 0).a, 0);
    EXPECT_EQ(decoded.GetPixel(static_cast<int>(box.x), static_cast<int>(box.y)).a, 255);
}

TEST(PngFile, TheFileRunsTopDownWhileTheTextureRunsBottomUp) {
    Texture texture(3, 2);
    texture.SetPixel(0, 0, {255, 0, 0, 255});  // bottom-left
    texture.SetPixel(2, 1, {0, 255, 0, 128});  // top-right
    const auto png = texture.EncodeToPNG();

    stbi_set_flip_vertically_on_load(0);
    int w = 0, h = 0, n = 0;
    stbi_uc* file = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    auto at = [&](int x, int row) {
        return glm::u8vec4(file[(row * w + x) * 4], file[(row * w + x) * 4 + 1], file[(row * w + x) * 4 + 2],
                           file[(row * w + x) * 4 + 3]);
    };
    EXPECT_EQ(at(0, 1), glm::u8vec4(255, 0, 0, 255));  // last file row is the bottom
    EXPECT_EQ(at(2, 0), glm::u8vec4(0, 255, 0, 128));
    stbi_image_free(file);
}

TEST(PngFile, BytesThatAreNoImageAreReportedAndChangeNothing) {
    LogCapture log;
    Texture texture(2, 2);
    texture.SetPixel(1, 1, {1, 2, 3, 4});
    const std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(texture.LoadImage(junk));
    EXPECT_FALSE(texture.LoadImage({}));
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.GetPixel(1, 1), glm::u8vec4(1, 2, 3, 4));
    EXPECT_TRUE(log.ContainsPart("Texture: could not decode image"));
    EXPECT_TRUE(log.Contains("Texture: no image in 0 bytes"));
}

// A picture's file is small, its pixels need not be: a header that claims 5000 x 5000 (100 MB of
// pixels, from a file of a few hundred bytes) is refused before anything is decoded.
TEST(PngFile, AnImageLargerThanAnyTheGameLoadsIsRefusedUndecoded) {
    std::vector<std::uint8_t> png = Texture(1, 1).EncodeToPNG();
    ASSERT_GT(png.size(), 24u);
    for (const std::size_t at : {std::size_t{16}, std::size_t{20}}) {  // the header's width, height
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 5000 >> 8;
        png[at + 3] = 5000 & 0xff;
    }
    LogCapture log;
    Texture texture(2, 2);
    EXPECT_FALSE(texture.LoadImage(png));
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_TRUE(log.Contains("Texture: an image of 5000 x 5000 pixels is larger than any the game loads"));
}

// Found by the thumbnail fuzzer: a binary portable-pixmap header the decoder accepts with a side
// of no pixels. A texture of no pixels would break every pixel look-up after it.
TEST(PngFile, AnImageWithASideOfNoPixelsIsRefused) {
    const std::vector<std::uint8_t> header = {'P', '6', 0, 0, 0, 0, 0, 0, 0, 2};
    LogCapture log;
    Texture texture(2, 2);
    EXPECT_FALSE(texture.LoadImage(header));
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Pixels().size(), 4u);
}

// Found by the thumbnail fuzzer: a chunk whose length claims two gigabytes made the decoder ask
// for them before it found the file was 300 bytes long.
TEST(PngFile, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    Texture small(2, 2);
    std::vector<std::uint8_t> png = small.EncodeToPNG();
    ASSERT_GT(png.size(), 40u);
    const std::size_t second = 8 + 12 + 13;  // after the signature and the 13-byte header chunk
    png[second] = 0x7f;
    LogCapture log;
    Texture texture(2, 2);
    EXPECT_FALSE(texture.LoadImage(png));
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_TRUE(log.ContainsPart("Texture: a PNG chunk runs past the end of its"));
}

}  // namespace
}  // namespace engine::testing
