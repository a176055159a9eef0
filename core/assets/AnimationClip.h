#pragma once
// An animation clip as the lookups know it: its name and length. The motion itself belongs to the
// animation system; files are "AnimationClips/<Name>.json": {"name": ..., "length": seconds}.

#include <nlohmann/json.hpp>

#include <string>

namespace tarnwell::core {

struct AnimationClip {
    std::string Name;
    float Length = 0.0f;
};

/// Throws nlohmann::json::exception when a field has the wrong form; "name" is required.
inline AnimationClip AnimationClipFromJson(const nlohmann::json& json) {
    return {json.at("name").get<std::string>(), json.value("length", 0.0f)};
}

}  // namespace tarnwell::core
