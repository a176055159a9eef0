#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace {

// Switched off (release builds), the log drops only the detailed level: a failure must still
// say why the program stopped.
TEST(LogTest, InformationOnlyWhileEnabledWarningsAndErrorsAlways) {
    engine::LogCapture capture;
    const bool was = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    engine::Log::Info("InGameUI: Setting {0} active to {1}", "PauseMenu", true);
    engine::Log::SetEnabled(false);
    engine::Log::Info("never written");
    engine::Log::Warning("a warning {0}", 1);
    engine::Log::Error("an error {0}", 2);
    engine::Log::SetEnabled(was);

    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].text, "InGameUI: Setting PauseMenu active to true");
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture.Lines()[1].text, "a warning 1");
    EXPECT_EQ(capture.Lines()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[2].text, "an error 2");
    EXPECT_EQ(capture.Lines()[2].level, engine::LogLevel::Error);
}

}  // namespace
