/*
 * Converts between WAV bytes and AudioClip. ReadWav walks the chunk list first, remembering the
 * format and the data range, and only then validates and converts, so the two chunks may come in
 * either order. WriteWav builds a fixed 44-byte header followed by 16-bit samples, whatever depth
 * the clip was read from.
 */
#include "engine/audio/WavReader.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace engine {
namespace {

// Little-endian on any host. Going through unsigned char stops a byte such as 0xFF from
// sign-extending and flooding the higher bits. The caller must ensure four bytes exist at `at`.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t bits = 0;
};

Error Unreadable(std::string why) {
    return Error{ErrorCode::Unreadable, std::move(why)};
}

}  // namespace

Result<AudioClip> ReadWav(std::string_view bytes, std::string name) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return Unreadable("not a RIFF/WAVE file");
    std::optional<Format> format;
    std::string_view data;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        at += 8;
        // Compared by subtraction, which cannot wrap because the loop condition keeps `at` within
        // the file; adding a huge size to `at` could.
        if (size > bytes.size() - at)
            return Unreadable("chunk \"" + std::string(id) + "\" runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16)
                return Unreadable("format chunk too short");
            // The fields sit at offsets 0, 2, 4 and 14; the byte rate at 8 and the block size at
            // 12 are skipped, since both follow from the others.
            format = Format{U16(bytes, at), U16(bytes, at + 2), U32(bytes, at + 4), U16(bytes, at + 14)};
        } else if (id == "data") {
            data = bytes.substr(at, size);
            haveData = true;
        }
        // A size of 5 advances by 6. If the last chunk lacks its pad byte, `at` lands one past the
        // end and the loop simply stops.
        at += size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!format || !haveData)
        return Unreadable("missing format or data chunk");
    if (format->tag != 1 || (format->channels != 1 && format->channels != 2) ||
        (format->bits != 8 && format->bits != 16) || format->frequency == 0 || format->frequency > 384000)
        return Unreadable("unsupported format (only 8/16-bit integer PCM, mono or stereo)");
    const std::size_t bytesPerSample = format->bits / 8u;
    const std::size_t frameBytes = bytesPerSample * format->channels;
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames, so 4 samples.
    const std::size_t frames = data.size() / frameBytes;
    std::vector<std::int16_t> samples(frames * format->channels);
    // Bytes are widened to the 16-bit range: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (bytesPerSample == 2) {
            samples[i] = static_cast<std::int16_t>(U16(data, i * 2));
        } else {
            // 8-bit WAV is unsigned around 128.
            samples[i] =
                static_cast<std::int16_t>((static_cast<int>(static_cast<unsigned char>(data[i])) - 128) << 8);
        }
    }
    return AudioClip(std::move(name), format->channels, static_cast<int>(format->frequency),
                     std::move(samples));
}

std::string WriteWav(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.Channels());
    const auto frequency = static_cast<std::uint32_t>(clip.Frequency());
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, frequency);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, frequency * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (std::int16_t s : clip.Samples()) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine
