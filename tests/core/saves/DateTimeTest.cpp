/*
 * Turns dates into their fixed text form and back, and checks that text in another form yields an
 * empty optional instead of a date.
 */
#include "core/saves/DateTime.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

TEST(DateTimeTest, RoundTripTextIsFixedAndReadsBack) {
    const auto date = DateTime::FromParts(2026, 12, 26, 6, 30, 0, 1234567);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->ToRoundTripText(), "2026-12-26T06:30:00.1234567Z");
    EXPECT_EQ(DateTime::ParseRoundTripText("2026-12-26T06:30:00.1234567Z"), date);
    EXPECT_EQ(DateTime().ToRoundTripText(), "0001-01-01T00:00:00.0000000Z");
    // The system clock counts from the start of 1970, so that date must convert to a count of
    // zero.
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->ToSystemClock().time_since_epoch().count(), 0);

    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(DateTime::ParseRoundTripText(now.ToRoundTripText()), now);
}

TEST(DateTimeTest, OtherFormsAreRejected) {
    // Some texts have the wrong shape, while February 30 and hour 24 fit it but name no valid
    // time. The last has the right length with a plus sign among its seven fraction characters.
    for (const char* text :
         {"", "26/12/2026 06:30:00", "2026-12-26T06:30:00Z", "2026-02-30T06:30:00.0000000Z",
          "2026-12-26T24:00:00.0000000Z", "2026-12-26 06:30:00.0000000Z", "2026-12-26T06:30:00.00000+0Z"}) {
        EXPECT_FALSE(DateTime::ParseRoundTripText(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace tarnwell::core
