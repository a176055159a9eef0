#pragma once
// The configuration value of a chest template: how it opens and what it pays out.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell::core {

enum class ChestOpenType : std::int32_t { WatchAd = 0, WaitTime = 2, InstantOpen = 3 };

struct ChestSettings {
    core::ChestOpenType ChestOpenType = core::ChestOpenType::WatchAd;
    /// Carried, read by nobody.
    std::string BackgroundParticleFx;
    /// Template names the chest pays out.
    std::vector<std::string> LootList;
    /// A bonus opening is offered after a rewarded video.
    bool IsBonusEnabled = false;
};

}  // namespace tarnwell::core
