#pragma once
// One gesture choice: the clip, the sound played with it and the lines said with it.

#include "core/settings/DialogSetting.h"

#include <string>
#include <vector>

namespace tarnwell::core {

struct AnimationSetting {
    std::string AnimationName;
    /// Audio clip name played with the gesture.
    std::string SoundEffect;
    /// Carried, read by nobody.
    std::vector<float> AnimationInterationTimes;
    /// Name of the animation-state trigger.
    std::string AnimationTrigger = "Shoot";
    std::vector<DialogSetting> Dialogs;
};

}  // namespace tarnwell::core
