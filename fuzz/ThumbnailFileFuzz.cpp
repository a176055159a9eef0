// Feeds arbitrary bytes to the picture decoder, as a cached thumbnail read back from the data
// folder. A decode may yield a picture or none; a picture must be as large as it says and no
// larger than the decoder allows. Anything else (a crash, a sanitizer report, a hang, a huge
// allocation) is a finding.

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    engine::Texture texture(2, 2);
    if (!texture.LoadImage(std::span(data, size)))
        return 0;
    const auto pixels =
        static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height());
    if (texture.Width() <= 0 || texture.Height() <= 0 || pixels != texture.Pixels().size() ||
        pixels > engine::Texture::kMaxImagePixels)
        std::abort();
    return 0;
}
