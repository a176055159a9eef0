#pragma once

#include <string>

namespace tarnwell::core {

/// One entry of a zone's level list.
struct LevelData {
    std::string Name;
    /// "Zones/<zone>/<resource>".
    std::string ResourceName;
    std::string EnvironmentName;
};

}  // namespace tarnwell::core
