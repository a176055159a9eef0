#pragma once
// A sound as 16-bit PCM in memory: mono or interleaved stereo. Read from a WAV file or made in
// code; the audio system turns it into a device buffer on first play. A streamed clip (music)
// keeps only its compressed file and is decoded block by block while it plays.

#include "engine/log/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// `channels` is 1 or 2; `samples` holds frames * channels values.
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    /// A clip of an Ogg Vorbis file's bytes, decoded while it plays; its layout and length are
    /// read once here. Unreadable when the bytes are not such a file.
    static Result<AudioClip> Streamed(std::string name, std::shared_ptr<const std::string> encoded);

    /// A sine tone, for generated sounds and tests.
    static AudioClip Tone(std::string name, float hertz, float seconds, int frequency = 22050,
                          float amplitude = 0.5f);

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int Channels() const { return channels_; }
    /// Sample frames per second.
    [[nodiscard]] int Frequency() const { return frequency_; }
    /// Empty for a streamed clip.
    [[nodiscard]] const std::vector<std::int16_t>& Samples() const { return samples_; }
    [[nodiscard]] bool IsStreamed() const { return encoded_ != nullptr; }
    /// The compressed file of a streamed clip, else null.
    [[nodiscard]] const std::shared_ptr<const std::string>& Encoded() const { return encoded_; }
    [[nodiscard]] std::size_t FrameCount() const {
        return IsStreamed() ? streamFrames_ : samples_.size() / static_cast<std::size_t>(channels_);
    }
    /// Seconds of sound at pitch 1.
    [[nodiscard]] float Length() const;

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> samples_;
    std::shared_ptr<const std::string> encoded_;
    std::size_t streamFrames_ = 0;
};

}  // namespace engine
