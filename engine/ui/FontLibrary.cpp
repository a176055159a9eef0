#include "engine/ui/FontLibrary.h"

#include "engine/log/Log.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadFirst(const std::filesystem::path& folder, const std::string& stem) {
    for (const char* extension : {".ttf", ".otf"}) {
        auto bytes = ReadFile(folder / (stem + extension));
        if (!bytes.empty())
            return bytes;
    }
    return {};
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
    if (regular.empty())
        return nullptr;
    return Font::FromBytes(stem, std::move(regular), ReadFirst(folder_, stem + "-Bold"));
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
