#pragma once
// A UTC date and time at 100-nanosecond resolution counted from 0001-01-01 00:00:00, the zero
// date. Records that keep a date as text use the round-trip form
// "yyyy-MM-ddTHH:mm:ss.fffffffZ", which reads the same on every device and locale.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwell::core {

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    /// The zero date, 0001-01-01T00:00:00.0000000Z.
    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}

    [[nodiscard]] static DateTime UtcNow();
    /// The start of the current day, 00:00:00 UTC.
    [[nodiscard]] static DateTime Today();
    [[nodiscard]] static DateTime FromSystemClock(std::chrono::system_clock::time_point time);
    /// Nullopt when the parts do not form a date between the years 1 and 9999.
    [[nodiscard]] static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                                           int minute = 0, int second = 0,
                                                           std::int64_t fractionTicks = 0);

    /// 100-nanosecond intervals since the zero date.
    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
    [[nodiscard]] constexpr bool IsZero() const { return ticks_ == 0; }
    [[nodiscard]] constexpr DateTime AddSeconds(std::int64_t seconds) const {
        return DateTime(ticks_ + seconds * kTicksPerSecond);
    }
    [[nodiscard]] std::chrono::system_clock::time_point ToSystemClock() const;

    /// "2026-12-26T06:30:00.0000000Z".
    [[nodiscard]] std::string ToRoundTripText() const;
    /// Reads exactly the form ToRoundTripText writes (seven fraction digits, "Z"); nullopt otherwise.
    [[nodiscard]] static std::optional<DateTime> ParseRoundTripText(std::string_view text);

    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace tarnwell::core
