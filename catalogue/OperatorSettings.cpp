/*
 * Turns the identifiers compiled in as macros into one settings object that all callers share,
 * splitting the two lists at their commas.
 */
#include "catalogue/OperatorSettings.h"

#include <string_view>

namespace tarnwell::catalogue {
namespace {

// Empty text gives no parts, "a,,b" gives "a", "" and "b", and a trailing comma adds nothing.
// Spaces are kept.
std::vector<std::string> SplitCommas(std::string_view text) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto comma = text.find(',');
        parts.emplace_back(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return parts;
}

}  // namespace

// Built once, on the first call; the returned reference stays valid until the program's static
// objects are destroyed.
const OperatorSettings& BuildOperatorSettings() {
    static const OperatorSettings settings{
        .AndroidGameId = TARNWELL_AD_ANDROID_GAME_ID,
        .IosGameId = TARNWELL_AD_IOS_GAME_ID,
        .AndroidInterstitialId = TARNWELL_AD_ANDROID_INTERSTITIAL_ID,
        .AndroidRewardedId = TARNWELL_AD_ANDROID_REWARDED_ID,
        .AndroidBannerId = TARNWELL_AD_ANDROID_BANNER_ID,
        .IosInterstitialId = TARNWELL_AD_IOS_INTERSTITIAL_ID,
        .IosRewardedId = TARNWELL_AD_IOS_REWARDED_ID,
        .IosBannerId = TARNWELL_AD_IOS_BANNER_ID,
        .TestDeviceIds = SplitCommas(TARNWELL_AD_TEST_DEVICE_IDS),
        .AchievementIds = SplitCommas(TARNWELL_ACHIEVEMENT_IDS),
    };
    return settings;
}

}  // namespace tarnwell::catalogue
