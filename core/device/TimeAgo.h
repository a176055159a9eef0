#pragma once
// Words the time elapsed since a moment: "a minute ago", "10 minutes ago", "yesterday", ...

#include "core/saves/DateTime.h"

#include <string>

namespace tarnwell::core {

class TimeAgo {
public:
    static constexpr int k_Second = 1;
    static constexpr int k_Minute = 60;
    static constexpr int k_Hour = 3600;
    static constexpr int k_Day = 86400;
    static constexpr int k_Month = 2592000;

    /// Measured from now (UTC).
    [[nodiscard]] static std::string GetString(DateTime dateTime);
    /// Measured from `now`.
    [[nodiscard]] static std::string GetString(DateTime dateTime, DateTime now);
};

}  // namespace tarnwell::core
