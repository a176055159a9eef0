/*
 * Turns the gap between two times into an English phrase. The limits are tested from the shortest
 * up, so the first one above the gap decides. The one-argument overload measures against the
 * current UTC time, and ticks are subtracted without any zone conversion.
 */
#include "core/device/TimeAgo.h"

#include <cstdint>
#include <cstdlib>

namespace tarnwell::core {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

}  // namespace

std::string TimeAgo::GetString(DateTime dateTime) {
    return GetString(dateTime, DateTime::UtcNow());
}

std::string TimeAgo::GetString(DateTime dateTime, DateTime now) {
    // Division drops the fraction, so 59.9 s counts as 59.
    const std::int64_t d = (now.Ticks() - dateTime.Ticks()) / kTicksPerSecond;  // signed, whole seconds
    const std::int64_t s = std::llabs(d);
    // The parts of the signed difference, as a time span gives them.
    const std::int64_t days = d / k_Day;
    const std::int64_t hours = (d / k_Hour) % 24;
    const std::int64_t minutes = (d / k_Minute) % 60;

    if (s < 1 * k_Minute)
        return "less than a minute ago";
    if (s < 2 * k_Minute)
        return "a minute ago";
    if (s < 45 * k_Minute)
        return std::to_string(minutes) + " minutes ago";
    if (s < 90 * k_Minute)
        return "an hour ago";
    if (s < 24 * k_Hour)
        return std::to_string(hours) + " hours ago";
    if (s < 48 * k_Hour)
        return "yesterday";
    if (s < 30 * static_cast<std::int64_t>(k_Day))
        return std::to_string(days) + " days ago";
    if (s < 12 * static_cast<std::int64_t>(k_Month)) {
        // Months count as 30 days each: 75 days give 2.
        const std::int64_t months = days / 30;
        return months < 2 ? "a month ago" : std::to_string(months) + " months ago";
    }
    // Leap days are ignored: 800 / 365 gives 2.
    const std::int64_t years = days / 365;
    return years < 2 ? "one year ago" : std::to_string(years) + " years ago";
}

}  // namespace tarnwell::core
