#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTest, CapturesFormattedLinesOnlyWhileEnabled) {
    engine::LogCapture capture;
    const bool was = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    engine::Log::Info("InGameUI: Setting {0} active to {1}", "PauseMenu", true);
    engine::Log::SetEnabled(false);
    engine::Log::Error("never written");
    engine::Log::SetEnabled(was);

    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "InGameUI: Setting PauseMenu active to true");
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
}

}  // namespace
