/*
 * Builds a level's file name only after the name has passed every check; otherwise the result is
 * an error that quotes the name.
 */
#include "core/levels/LevelFileName.h"

#include "engine/io/Utf8.h"

#include <algorithm>

namespace tarnwell::core {
namespace {

bool IsControl(char c) {
    // Without the cast, bytes of non-ASCII letters could be negative where char is signed, and
    // would count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool IsSafeLevelName(std::string_view name) {
    if (name.empty() || name.size() > kMaxLevelNameBytes || name.front() == '.')
        return false;
    if (name.find("..") != std::string_view::npos)
        return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || IsControl(c); }))
        return false;
    return engine::IsValidUtf8(name);
}

}  // namespace

engine::Result<std::string> LevelFileName(std::string_view levelName, std::string_view extension) {
    if (!IsSafeLevelName(levelName)) {
        std::string shown;
        // The message shows at most 64 bytes, with "?" for control characters.
        for (const char c : levelName.substr(0, kMaxLevelNameBytes)) shown.push_back(IsControl(c) ? '?' : c);
        return engine::Error{engine::ErrorCode::InvalidName, "Invalid level name: \"" + shown + "\""};
    }
    return std::string(levelName) + "." + std::string(extension);
}

}  // namespace tarnwell::core
