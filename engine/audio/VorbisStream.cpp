/*
 * Decodes Ogg Vorbis from a shared byte string by giving vorbisfile read, seek and tell callbacks
 * over a Cursor. Open checks the layout and records it, Read then pulls interleaved samples from
 * wherever the decoder stands, and Rewind moves it back to the start.
 */
#include "engine/audio/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// The decoder reads through these callbacks from memory; the cursor never passes the end.
std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto* cursor = static_cast<VorbisStream::Cursor*>(source);
    // Works like fread: with 10 bytes in total and the cursor at 8, a request for 4 single bytes
    // copies 2 and returns 2, and the next returns 0, which the decoder takes as the end.
    const std::size_t wanted = size * count;
    const std::size_t left = cursor->bytes->size() - cursor->at;
    const std::size_t taken = std::min(wanted, left);
    std::memcpy(into, cursor->bytes->data() + cursor->at, taken);
    cursor->at += taken;
    return size == 0 ? 0 : taken / size;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* cursor = static_cast<VorbisStream::Cursor*>(source);
    const auto size = static_cast<ogg_int64_t>(cursor->bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(cursor->at);
    else if (whence == SEEK_END)
        base = size;
    const ogg_int64_t target = base + offset;
    // A target equal to the size is allowed, because the decoder seeks to the end and asks for the
    // position to learn the length.
    if (target < 0 || target > size)
        return -1;
    cursor->at = static_cast<std::size_t>(target);
    return 0;
}

long TellBytes(void* source) {
    return static_cast<long>(static_cast<VorbisStream::Cursor*>(source)->at);
}

OggVorbis_File* File(void* p) {
    return static_cast<OggVorbis_File*>(p);
}

}  // namespace

Result<std::unique_ptr<VorbisStream>> VorbisStream::Open(std::shared_ptr<const std::string> bytes) {
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    stream->cursor_ = std::make_unique<Cursor>(Cursor{std::move(bytes), 0});
    auto* file = new OggVorbis_File();
    const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    if (ov_open_callbacks(stream->cursor_.get(), file, nullptr, 0, callbacks) != 0) {
        delete file;
        return Error{ErrorCode::Unreadable, "not an Ogg Vorbis stream"};
    }
    // Handed over before the layout checks, so an error return below destroys the stream and its
    // destructor clears the decoder. A failed open above needs only the delete.
    stream->file_ = file;
    const vorbis_info* info = ov_info(file, -1);
    const ogg_int64_t frames = ov_pcm_total(file, -1);
    if (info == nullptr || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || frames < 0)
        return Error{ErrorCode::Unreadable, "an Ogg Vorbis stream of an unsupported layout"};
    stream->channels_ = info->channels;
    stream->frequency_ = static_cast<int>(info->rate);
    stream->frames_ = static_cast<std::size_t>(frames);
    return stream;
}

VorbisStream::~VorbisStream() {
    if (file_ != nullptr) {
        ov_clear(File(file_));
        delete File(file_);
    }
}

std::size_t VorbisStream::Read(std::int16_t* out, std::size_t frames) {
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels_);
    std::size_t done = 0;
    while (done < frames) {
        int section = 0;
        // The cap keeps the byte count within int, and 65536 divides evenly by 2 and by 4, so a
        // request is a whole number of mono or stereo frames.
        const auto wanted = static_cast<int>(std::min<std::size_t>((frames - done) * frameBytes, 1 << 16));
        const long got = ov_read(File(file_), reinterpret_cast<char*>(out + done * channels_), wanted,
                                 0 /* little-endian */, 2, 1 /* signed */, &section);
        if (got == OV_HOLE)
            continue;  // a damaged page skipped: the decoder goes on after it
        // ov_read may give less than asked, hence the loop. Zero is the end and other negative
        // codes are errors; both stop here and return what was decoded so far.
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got) / frameBytes;
    }
    return done;
}

void VorbisStream::Rewind() {
    ov_pcm_seek(File(file_), 0);
}

}  // namespace engine
