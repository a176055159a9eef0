#pragma once
// Level names that must never become a file name: each could leave the data folder, hide in it
// or is not a portable name.

#include <string>
#include <vector>

namespace tarnwell::testing_levels {

inline std::vector<std::string> HostileLevelNames() {
    return {"",
            ".",
            "..",
            "../player",
            "a/b",
            "a\\b",
            ".hidden",
            "a..b",
            "tab\tname",
            "line\n",
            "del\x7f",
            "bad\xff",
            "/etc/x",
            "..\\up",
            std::string(65, 'x'),
            std::string("nul\0l", 5)};
}

}  // namespace tarnwell::testing_levels
