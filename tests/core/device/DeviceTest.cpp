/*
 * Drives the frame-rate governor with artificial frame times and checks when it lowers the quality
 * level, then checks the processor limit and the wording of elapsed times. GovernedWorld binds the
 * clock, the quality settings and the device, and each world step then feeds the device one frame.
 * Several tests count its log entries, so they switch logging on first.
 */
#include "core/device/Device.h"
#include "core/device/TimeAgo.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tests/core/prefabs/PrefabWorld.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

// A world whose frames take `frameSeconds`, with the governor ticking in the application scope.
struct GovernedWorld {
    engine::World world;
    std::shared_ptr<engine::QualitySettings> quality = std::make_shared<engine::QualitySettings>();
    std::shared_ptr<Device> device;

    GovernedWorld() {
        world.AppScope().Bind<engine::Clock>().FromInstance(testing::Borrow(world.GetClock()));
        world.AppScope().Bind<engine::QualitySettings>().FromInstance(quality);
        // One instance serves under three types, so the device resolved below is the same one that
        // the scope ticks.
        world.AppScope().Bind<IDevice, engine::ITickable, Device>().To<Device>().AsSingle();
        world.AppScope().Start();
        device = world.AppScope().Resolve<Device>();
        // Without the higher limit the clock could shorten the 1.5-second frames used below.
        world.GetClock().SetMaximumDeltaTime(2.0f);
    }
    void Run(float frameSeconds, double untilTime) {
        while (world.GetClock().Time() < untilTime) world.Step(frameSeconds);
    }
};

TEST(DeviceTest, ASteadyThirtyFramesASecondKeepsTheQuality) {
    GovernedWorld g;
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    g.Run(1.0f / 30, 30.0);
    EXPECT_TRUE(g.device->QualitySet());
    EXPECT_EQ(g.quality->Level(), 5);
    EXPECT_FALSE(capture.Contains("Quality Decreased"));
    EXPECT_GT(g.device->AverageFrameRate(), 26.0);
}

// The average begins at 120 with a count of 1, so 49 samples bring the count to 50, where the
// level drops from 5 to 4.
TEST(DeviceTest, ASteadyTwentyLowersTheQualityOnceAfterFiftyEntries) {
    GovernedWorld g;
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    int entries = 0;
    while (!g.device->QualitySet()) {
        g.world.Step(0.05f);
        if (capture.ContainsPart("Frame Rate Count:"))
            ++entries, capture.Clear();
    }
    // 49 samples: the first frame of each second and those from the middle of it (10 of 20).
    EXPECT_EQ(entries, 49);
    EXPECT_EQ(g.quality->Level(), 4);
    // Another 30 seconds at the same low rate must not lower it again.
    g.Run(0.05f, g.world.GetClock().Time() + 30.0);
    EXPECT_EQ(g.quality->Level(), 4);
    // (120 + 49 * 19) / 50 is 21.02, and the tolerance of 0.98 admits averages from 20.04 to 22.
    EXPECT_NEAR(g.device->AverageFrameRate(), (120.0 + 49 * 19.0) / 50, 49.0 / 50);
}

TEST(DeviceTest, FramesLongerThanASecondAreNotSamples) {
    GovernedWorld g;
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    g.world.Step(1.5f);
    g.world.Step(1.5f);
    // Average and count still have their starting values after two such frames.
    EXPECT_TRUE(capture.Contains("Device: Average Frame rate:120, Frame Rate Count:1, QualitySetting: 5"));
}

TEST(DeviceTest, FewerThanFourProcessorsIsALowEndDevice) {
    engine::World world;
    engine::QualitySettings quality;
    // Four processors is the boundary and does not count as low.
    EXPECT_FALSE(Device(world.GetClock(), quality, 4).IsLowQuality());
    EXPECT_TRUE(Device(world.GetClock(), quality, 2).IsLowQuality());
}

TEST(TimeAgoTest, ElapsedTimeIsWordedByItsSize) {
    const DateTime now = *DateTime::FromParts(2026, 6, 1, 12);
    // DateTime ticks are 100 nanoseconds long, so ten million make a second.
    constexpr std::int64_t kSecond = 10'000'000;
    const struct {
        std::int64_t secondsAgo;
        const char* text;
    } cases[] = {
        {30, "less than a minute ago"}, {90, "a minute ago"},         {600, "10 minutes ago"},
        {3600, "an hour ago"},          {5 * 3600, "5 hours ago"},    {30 * 3600, "yesterday"},
        {3 * 86400, "3 days ago"},      {40 * 86400, "a month ago"},  {100 * 86400, "3 months ago"},
        {400 * 86400, "one year ago"},  {800 * 86400, "2 years ago"}, {-90, "a minute ago"},
    };
    // The row of -90 lies in the future and is worded like 90 seconds ago: only the size of the
    // difference matters.
    for (const auto& c : cases)
        EXPECT_EQ(TimeAgo::GetString(DateTime(now.Ticks() - c.secondsAgo * kSecond), now), c.text)
            << c.secondsAgo;
}

}  // namespace
}  // namespace tarnwell::core
