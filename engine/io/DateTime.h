#pragma once
// A date and time as saves carry it: 100-nanosecond ticks since 0001-01-01 00:00 and whether the
// time is local, universal or unspecified.

#include <cstdint>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    /// The last tick of 9999-12-31, the largest a save may hold.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
