#pragma once
// The bones an animation layer drives, by path from the animator's object. An entry takes in
// the bone and every bone below it, so "Root/Hips/Spine_01" is the whole upper body.
// Data form: {"name": "UpperBodyAvatar", "transforms": ["Root/Hips/Spine_01"]}.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AvatarMask {
    std::string Name;
    std::vector<std::string> Transforms;

    /// True when an entry is the bone or one of its ancestors.
    [[nodiscard]] bool Covers(std::string_view bonePath) const;
};

/// Throws nlohmann::json::exception when a field has the wrong form; "name" is required.
AvatarMask AvatarMaskFromJson(const nlohmann::json& json);

}  // namespace engine
