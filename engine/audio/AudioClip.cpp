/*
 * Builds clips of the two kinds, samples held in memory and compressed bytes decoded during play,
 * and measures their length.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/VorbisStream.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
    // FrameCount divides by the channels and Length by the frequency, so neither may be zero.
    assert((channels_ == 1 || channels_ == 2) && frequency_ > 0);
}

// Opens a decoder only to check the bytes and read layout and length; each playback opens its own.
Result<AudioClip> AudioClip::Streamed(std::string name, std::shared_ptr<const std::string> encoded) {
    auto stream = VorbisStream::Open(encoded);
    if (!stream)
        return stream.Error();
    AudioClip clip(std::move(name), stream.Value()->Channels(), stream.Value()->Frequency(), {});
    clip.encoded_ = std::move(encoded);
    clip.streamFrames_ = stream.Value()->FrameCount();
    return clip;
}

AudioClip AudioClip::Tone(std::string name, float hertz, float seconds, int frequency, float amplitude) {
    // Half a second at 22050 gives 11025 frames.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(frequency)));
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * hertz * static_cast<double>(i) / frequency;
        // At amplitude 0.5 the peak is 16384; above 1 the value no longer fits 16 bits.
        samples[i] = static_cast<std::int16_t>(std::lround(32767.0 * amplitude * std::sin(phase)));
    }
    return AudioClip(std::move(name), 1, frequency, std::move(samples));
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(FrameCount()) / frequency_);
}

}  // namespace engine
