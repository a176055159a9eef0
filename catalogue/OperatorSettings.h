#pragma once
// The operator's account identifiers, supplied by the build (CMake cache variables) with
// placeholders by default. They are settings, not secrets, but they are never logged.

#include <string>
#include <vector>

namespace tarnwell::catalogue {

struct OperatorSettings {
    std::string AndroidGameId{};
    std::string IosGameId{};
    std::string AndroidInterstitialId{};
    std::string AndroidRewardedId{};
    std::string AndroidBannerId{};
    std::string IosInterstitialId{};
    std::string IosRewardedId{};
    std::string IosBannerId{};
    std::vector<std::string> TestDeviceIds{};
    /// The eight achievement ids, in rank order.
    std::vector<std::string> AchievementIds{};
};

/// The values this build was made with.
[[nodiscard]] const OperatorSettings& BuildOperatorSettings();

}  // namespace tarnwell::catalogue
