#pragma once
// An animation override set as stored: a name, the controller it is built over, and its
// (base clip, override clip) pairs by clip name. Files are "AnimationOverrides/<Name>.json":
// {"name": ..., "controller": ..., "overrides": [["HumanoidIdle.AnimationClip", "PistolIdle..."], ...]}.

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace tarnwell::core {

struct AnimatorOverrideSet {
    std::string Name;
    std::string Controller;
    std::vector<std::pair<std::string, std::string>> Overrides;
};

/// Throws nlohmann::json::exception when a field has the wrong form; "name" is required.
inline AnimatorOverrideSet AnimatorOverrideSetFromJson(const nlohmann::json& json) {
    return {json.at("name").get<std::string>(), json.value("controller", std::string{}),
            json.value("overrides", std::vector<std::pair<std::string, std::string>>{})};
}

}  // namespace tarnwell::core
