#pragma once
// Decodes an Ogg Vorbis file a block at a time from its compressed bytes, so music is never held
// in memory as samples. The bytes are untrusted: a file the decoder refuses opens as an error,
// and a damaged page later on reads as the end of the stream.

#include "engine/log/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class VorbisStream {
public:
    /// The stream over `bytes`, which it shares; Unreadable when they are not Ogg Vorbis of one
    /// or two channels.
    static Result<std::unique_ptr<VorbisStream>> Open(std::shared_ptr<const std::string> bytes);

    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    [[nodiscard]] int Channels() const { return channels_; }
    [[nodiscard]] int Frequency() const { return frequency_; }
    /// Sample frames of the whole stream.
    [[nodiscard]] std::size_t FrameCount() const { return frames_; }

    /// Decodes up to `frames` frames of interleaved 16-bit samples into `out`; fewer only at the
    /// end of the stream, 0 once there.
    std::size_t Read(std::int16_t* out, std::size_t frames);
    /// Back to the first frame, for a loop.
    void Rewind();

    struct Cursor {
        std::shared_ptr<const std::string> bytes;
        std::size_t at = 0;
    };

private:
    VorbisStream() = default;

    std::unique_ptr<Cursor> cursor_;
    void* file_ = nullptr;  // OggVorbis_File, kept out of the header
    int channels_ = 0;
    int frequency_ = 0;
    std::size_t frames_ = 0;
};

}  // namespace engine
