/*
 * Writes generated tones to WAV bytes in memory and reads them back, first intact and then with
 * chosen bytes damaged or cut away. Each damaged form must fail with its own exact message, so a
 * change of wording in the reader has to be matched here.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WavReaderTest, WrittenClipReadsBackSampleForSample) {
    const engine::AudioClip tone = engine::AudioClip::Tone("Beep", 440.0f, 0.1f, 8000);
    auto read = engine::ReadWav(engine::WriteWav(tone), "Beep");
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_EQ(read.Value().Channels(), 1);
    EXPECT_EQ(read.Value().Frequency(), 8000);
    EXPECT_EQ(read.Value().Samples(), tone.Samples());
    EXPECT_FLOAT_EQ(read.Value().Length(), 0.1f);
}

TEST(WavReaderTest, DamagedFilesAreRefusedWithAReason) {
    const std::string good = engine::WriteWav(engine::AudioClip::Tone("Beep", 440.0f, 0.01f, 8000));
    std::string oversized = good;
    // In the 44-byte header the data size sits at offsets 40 to 43, low byte first. The clip has
    // 80 samples, or 160 bytes; setting the two low bytes to 0xFF claims 65535.
    oversized[40] = '\xFF';  // data chunk size far past the end
    oversized[41] = '\xFF';
    std::string stereo24 = good;
    stereo24[34] = 24;  // bits per sample
    // Cutting at 20 leaves the header of the "fmt " chunk but none of its 16 bytes. Cutting at 36
    // keeps that chunk whole and drops the data chunk, so a different check has to answer.
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "not a RIFF/WAVE file"},
        {good.substr(0, 20), "chunk \"fmt \" runs past the end of the file"},
        {good.substr(0, 36), "missing format or data chunk"},
        {oversized, "chunk \"data\" runs past the end of the file"},
        {stereo24, "unsupported format (only 8/16-bit integer PCM, mono or stereo)"},
    };
    for (const auto& c : cases) {
        auto read = engine::ReadWav(c.bytes, "Bad");
        // Stops before Error() is asked of a result that holds a clip.
        ASSERT_FALSE(read) << c.reason;
        EXPECT_EQ(read.Error().code, engine::ErrorCode::Unreadable);
        EXPECT_EQ(read.Error().message, c.reason);
    }
}

}  // namespace
