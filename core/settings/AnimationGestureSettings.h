#pragma once
// The gestures of a character per behavioural-state name.

#include "core/settings/AnimationSetting.h"

#include <map>
#include <string>
#include <vector>

namespace tarnwell::core {

struct AnimationGestureSettings {
    std::map<std::string, std::vector<AnimationSetting>> AnimationOverride;
    std::string AvatarMask;
};

}  // namespace tarnwell::core
