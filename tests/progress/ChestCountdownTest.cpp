// The waiting time of a chest as its dialog shows it: hours, minutes and seconds in two digits,
// whole days in front beyond a day, never wrapping, and nothing below zero.

#include "progress/ChestOpenContentStrategy.h"

#include <gtest/gtest.h>

namespace tarnwell::progress {
namespace {

TEST(ChestCountdown, ShowsTheTimeLeftWithDaysBeyondADay) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    for (const Case c :
         {Case{3599, "00:59:59"}, Case{3909, "01:05:09"}, Case{0, "00:00:00"}, Case{-4, "00:00:00"},
          Case{86'399, "23:59:59"}, Case{86'400 + 7384, "1d 02:03:04"}, Case{3 * 86'400, "3d 00:00:00"}})
        EXPECT_EQ(ChestOpenContentStrategy::CountdownText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace tarnwell::progress
