/*
 * Converts between tick counts, system clock times, calendar parts and a fixed-width text.
 * Everything passes through one tick count: the clock conversions shift it by the days between
 * year 1 and 1970, and the calendar ones split it into whole days and a rest within the day.
 * Parsing checks only the layout and the digits, then leaves the ranges to FromParts, so text and
 * parts are held to the same limits.
 */
#include "core/saves/DateTime.h"

#include <fmt/format.h>

#include <charconv>

namespace tarnwell::core {
namespace {

using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr std::int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kUnixEpochDays = 719'162;

// Digits are checked one by one because from_chars alone would take a leading minus and stop
// quietly at the first other character, so "-1" or "1x" would pass.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, std::int64_t& value) {
    if (at + digits > text.size())
        return false;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    const auto result = std::from_chars(text.data() + at, text.data() + at + digits, value);
    return result.ec == std::errc();
}

}  // namespace

DateTime DateTime::UtcNow() {
    return FromSystemClock(std::chrono::system_clock::now());
}

DateTime DateTime::Today() {
    const std::int64_t now = UtcNow().Ticks();
    // Tick 0 is a midnight, so the remainder is the time of day.
    return DateTime(now - now % kTicksPerDay);
}

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point time) {
    const auto sinceEpoch = std::chrono::duration_cast<TickDuration>(time.time_since_epoch()).count();
    return DateTime(sinceEpoch + kUnixEpochDays * kTicksPerDay);
}

std::chrono::system_clock::time_point DateTime::ToSystemClock() const {
    const TickDuration sinceEpoch(ticks_ - kUnixEpochDays * kTicksPerDay);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses days the month lacks, such as 30 February, or 29 February outside a leap year.
    if (year < 1 || year > 9999 || !date.ok())
        return std::nullopt;
    // A leap second, 23:59:60, is refused.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond)
        return std::nullopt;
    const std::int64_t days = sys_days(date).time_since_epoch().count() + kUnixEpochDays;
    // 06:30:00 gives (6 * 60 + 30) * 60 = 23400 seconds.
    const std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
    return DateTime(days * kTicksPerDay + seconds * kTicksPerSecond + fractionTicks);
}

std::string DateTime::ToRoundTripText() const {
    using namespace std::chrono;
    const std::int64_t days = ticks_ / kTicksPerDay;
    std::int64_t rest = ticks_ % kTicksPerDay;
    const year_month_day date{sys_days(std::chrono::days(days - kUnixEpochDays))};
    // Taken before rest is cut down to whole seconds, which would lose it.
    const std::int64_t fraction = rest % kTicksPerSecond;
    rest /= kTicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), rest / 3600,
                       (rest / 60) % 60, rest % 60, fraction);
}

// The length test comes first and short-circuits, so the fixed positions after it lie within the
// text. Year 0000 passes the digit checks, but FromParts refuses it.
std::optional<DateTime> DateTime::ParseRoundTripText(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffffZ
    if (text.size() != 28 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || text[27] != 'Z') {
        return std::nullopt;
    }
    std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
        !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) ||
        !ReadNumber(text, 17, 2, second) || !ReadNumber(text, 20, 7, fraction)) {
        return std::nullopt;
    }
    return FromParts(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                     static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second), fraction);
}

}  // namespace tarnwell::core
