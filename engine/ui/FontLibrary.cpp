#include "engine/ui/FontLibrary.h"

#include "engine/io/Files.h"
#include "engine/log/Log.h"

#include <vector>

namespace engine {
namespace {

// The first of the stem's font files that exists: its bytes, or why it cannot be read (too
// large, not a regular file, unreadable). NotFound when there is none.
Result<std::vector<std::uint8_t>> ReadFirst(const std::filesystem::path& folder, const std::string& stem) {
    for (const char* extension : {".ttf", ".otf"}) {
        auto bytes = Files::ReadAllBytes(folder / (stem + extension), FontLibrary::kMaxFontFileBytes);
        if (bytes || bytes.Error().code != ErrorCode::NotFound)
            return bytes;
    }
    return Error{ErrorCode::NotFound, "no font file " + stem};
}

}  // namespace

FontLibrary::FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<Font> FontLibrary::Read(std::string_view name) {
    // Names are plain file stems; anything that could leave the folder is no font name.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return nullptr;
    const std::string stem(name);
    auto regular = ReadFirst(folder_, stem);
    if (!regular) {
        if (regular.Error().code != ErrorCode::NotFound)
            Log::Error("UI: font {0} cannot be read: {1}", name, regular.Error().message);
        return nullptr;
    }
    auto bold = ReadFirst(folder_, stem + "-Bold");
    if (!bold && bold.Error().code != ErrorCode::NotFound)
        Log::Error("UI: the bold face of font {0} cannot be read: {1}", name, bold.Error().message);
    return Font::FromBytes(stem, std::move(regular).Value(),
                           bold ? std::move(bold).Value() : std::vector<std::uint8_t>{});
}

std::shared_ptr<Font> FontLibrary::Get(std::string_view name) {
    if (auto it = fonts_.find(name); it != fonts_.end())
        return it->second;
    std::shared_ptr<Font> font = Read(name);
    if (font == nullptr) {
        if (name == kDefaultFont) {
            Log::Error("UI: the default font {0} is missing from {1}", name, folder_.string());
            fonts_.emplace(std::string(name), nullptr);
            return nullptr;
        }
        Log::Warning("UI: font {0} not found; using {1}", name, kDefaultFont);
        font = Default();
    }
    fonts_.emplace(std::string(name), font);
    return font;
}

}  // namespace engine
