#pragma once

#include <cstdint>

namespace tarnwell::core {

enum class RewardType : std::int32_t {
    Instant = 0,
    Scheduled = 1,
    /// Released by a rewarded video.
    AdRewarded = 2,
};

}  // namespace tarnwell::core
