#include "engine/io/DataFolder.h"

#include <cstdlib>

namespace engine {

DataFolder DataFolder::ForCurrentUser() {
    // An empty or relative XDG_DATA_HOME is invalid by the convention and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return DataFolder(std::filesystem::path(xdg) / "tarnwell");
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return DataFolder(std::filesystem::path(home) / ".local" / "share" / "tarnwell");
    }
    return DataFolder(std::filesystem::path("tarnwell-data"));
}

}  // namespace engine
