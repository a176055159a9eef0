#pragma once
// What a chest template's configuration says of it (configuration key ChestSettings).

#include "core/settings/ChestOpenType.h"

#include <string>
#include <vector>

namespace tarnwell::core {

struct ChestSettings {
    tarnwell::core::ChestOpenType ChestOpenType = tarnwell::core::ChestOpenType::WatchAd;
    /// A particle-effect template name; carried, read by nobody.
    std::string BackgroundParticleFx;
    /// The template names the chest pays out.
    std::vector<std::string> LootList;
    /// The chest dialog also offers a bonus opening after a rewarded video.
    bool IsBonusEnabled = false;
};

}  // namespace tarnwell::core
