// Feeds arbitrary text to the level-file reader. A read may yield a level or none; a level it
// yields must write a file that reads back to the same file, byte for byte. Anything else (a
// crash, a sanitizer report, a hang, a huge allocation) is a finding.

#include "core/levels/LevelJson.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto level = tarnwell::core::LevelFromJsonText(text);
    if (!level)
        return 0;
    const std::string written = tarnwell::core::LevelToJsonText(*level);
    const auto again = tarnwell::core::LevelFromJsonText(written);
    if (!again || tarnwell::core::LevelToJsonText(*again) != written)
        std::abort();
    return 0;
}
