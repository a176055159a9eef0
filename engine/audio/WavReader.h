#pragma once
// Reads RIFF/WAVE files of 8- or 16-bit integer PCM, mono or stereo, into an AudioClip. The
// bytes are untrusted: every chunk size is checked against the data before it is read.

#include "engine/audio/AudioClip.h"
#include "engine/log/Result.h"

#include <string>
#include <string_view>

namespace engine {

/// The clip, or an Unreadable error saying what is wrong with the file.
Result<AudioClip> ReadWav(std::string_view bytes, std::string name);

/// The bytes of a 16-bit PCM WAV file holding the clip (tools and tests).
std::string WriteWav(const AudioClip& clip);

}  // namespace engine
