#pragma once
// An avatar mask: the named bones an animation layer drives. Files are
// "AvatarMasks/<Name>.json": {"name": ..., "transforms": ["Spine", ...]}.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tarnwell::core {

struct AvatarMask {
    std::string Name;
    std::vector<std::string> Transforms;
};

/// Throws nlohmann::json::exception when a field has the wrong form; "name" is required.
inline AvatarMask AvatarMaskFromJson(const nlohmann::json& json) {
    return {json.at("name").get<std::string>(), json.value("transforms", std::vector<std::string>{})};
}

}  // namespace tarnwell::core
