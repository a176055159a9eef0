#pragma once
// Wield, fire or idle clips of a character per item template name ("Default.weapon" for the rest).

#include "core/settings/AnimationSetting.h"

#include <map>
#include <string>
#include <vector>

namespace tarnwell::core {

struct WieldedItemSettings {
    std::map<std::string, std::vector<AnimationSetting>> AnimationOverride;
    bool EnableWieldAnimation = false;
    std::string AvatarMask;
};

}  // namespace tarnwell::core
