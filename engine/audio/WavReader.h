#pragma once
// Reads RIFF/WAVE files of 8- or 16-bit integer PCM, mono or stereo, into an AudioClip. The
// bytes are untrusted: every chunk size is checked against the data before it is read.

#include "engine/audio/AudioClip.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The clip, or nullopt with `error` saying what is wrong with the file.
std::optional<AudioClip> ReadWav(std::string_view bytes, std::string name, std::string& error);

/// The bytes of a 16-bit PCM WAV file holding the clip (tools and tests).
std::string WriteWav(const AudioClip& clip);

}  // namespace engine
