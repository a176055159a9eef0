#pragma once

#include <cstdint>

namespace tarnwell::core {

/// How the chest dialog opens a chest. 1 is not used.
enum class ChestOpenType : std::int32_t {
    /// After a rewarded video.
    WatchAd = 0,
    /// After the count-down of the chest's duration, started on first request.
    WaitTime = 2,
    /// At once.
    InstantOpen = 3,
};

}  // namespace tarnwell::core
