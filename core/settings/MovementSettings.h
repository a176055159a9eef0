#pragma once
// Movement animation of a character.

#include <map>
#include <string>

namespace tarnwell::core {

struct MovementSettings {
    /// Clip name to the clip template swapped in for it.
    std::map<std::string, std::string> AnimationOverride;
    bool EnableWieldAnimation = false;
    std::string AvatarMask;
    /// Footstep clip template by terrain ("Default" for all).
    std::map<std::string, std::string> FootstepTerrainSoundOverrides;
};

}  // namespace tarnwell::core
