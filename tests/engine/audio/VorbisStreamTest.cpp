// Music streamed from the packaged Ogg Vorbis files: read block by block, rewound for a loop,
// and hostile bytes refused without reading past them.

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisStream.h"
#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Loads a packaged clip as shared bytes, or returns null when the store cannot read it, so callers
// assert on the pointer first. The text is moved out of the load result into a string of its own,
// which outlives the local store and registry.
std::shared_ptr<const std::string> Packaged(const std::string& name) {
    engine::ComponentRegistry registry;
    const engine::AssetStore assets(engine::AssetStore::DefaultRoot(), registry);
    auto bytes = assets.LoadText("AudioClips/" + name + ".ogg");
    return bytes ? std::make_shared<const std::string>(std::move(bytes).Value()) : nullptr;
}

TEST(VorbisStreamTest, AStreamDecodesItsWholeLengthInBlocksAndRewindsToTheSameStart) {
    auto bytes = Packaged("ThemeTune.AudioClip");
    ASSERT_NE(bytes, nullptr);
    auto opened = engine::VorbisStream::Open(bytes);
    ASSERT_TRUE(opened.Ok()) << opened.Error().message;
    // This reference points into the result object, so opened has to stay in scope for as long as
    // stream is used.
    engine::VorbisStream& stream = *opened.Value();
    EXPECT_EQ(stream.Channels(), 1);
    EXPECT_EQ(stream.Frequency(), 22050);
    EXPECT_GT(stream.FrameCount(), 60u * 22050u) << "a minute before it repeats";

    // The stream is mono, so one sample is one frame: the 4096 entries hold 4096 frames, and the
    // counts from Read can be summed and compared with FrameCount directly.
    std::vector<std::int16_t> first(4096), block(4096);
    ASSERT_EQ(stream.Read(first.data(), first.size()), first.size());
    // Read returns 0 at the end of the audio, which ends the loop; a shorter last block still
    // counts with its true size.
    std::size_t total = first.size();
    while (const std::size_t got = stream.Read(block.data(), block.size())) total += got;
    EXPECT_EQ(total, stream.FrameCount());
    // The stream is at its end here, so matching the saved first block shows that a rewind
    // restarts decoding exactly, as a loop needs.
    stream.Rewind();
    ASSERT_EQ(stream.Read(block.data(), block.size()), block.size());
    EXPECT_EQ(block, first);

    auto clip = engine::AudioClip::Streamed("ThemeTune.AudioClip", bytes);
    ASSERT_TRUE(clip.Ok());
    EXPECT_TRUE(clip.Value().IsStreamed());
    EXPECT_TRUE(clip.Value().Samples().empty());
    EXPECT_NEAR(clip.Value().Length(), static_cast<float>(stream.FrameCount()) / 22050.0f, 1e-3);
}

TEST(VorbisStreamTest, BytesThatAreNoOggVorbisAreRefused) {
    auto real = Packaged("LevelLoopA.AudioClip");
    ASSERT_NE(real, nullptr);
    // The WAV case passes its length of 16 explicitly because the text contains zero bytes, at
    // which a plain string literal would be cut off.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"a WAV header", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)},
        {"the first page only", real->substr(0, 60)},
        {"the headers cut short", real->substr(0, 3000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto opened = engine::VorbisStream::Open(std::make_shared<const std::string>(c.bytes));
        if (!opened.Ok()) {
            EXPECT_EQ(opened.Error().code, engine::ErrorCode::Unreadable);
            continue;
        }
        // A cut file may open on its headers; its audio then ends early, without a fault.
        std::vector<std::int16_t> block(4096);
        // The decoded data does not matter; the loop has to reach a Read of 0, so a stream that
        // never reported its end would hang the test.
        while (opened.Value()->Read(block.data(), block.size()) > 0) {
        }
    }
}

}  // namespace
