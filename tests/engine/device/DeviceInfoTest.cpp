/*
 * Checks build facts, processor count, network state and screen size as DeviceInfo reports them.
 * The network and window tests change an override or a window on one live object and ask again, so
 * they show that answers follow the current state. The window test needs SDL's video subsystem,
 * which it starts and shuts down itself.
 */
#include "engine/device/DeviceInfo.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DeviceInfoTest, BuildFactsComeFromTheBuild) {
    EXPECT_EQ(DeviceInfo::ApplicationVersion(), EXPECTED_VERSION);
#ifdef NDEBUG
    // The version check above has already run by now; only the development-build check is skipped.
    GTEST_SKIP() << "release builds are not development builds";
#else
    EXPECT_TRUE(DeviceInfo::IsDevelopmentBuild());  // the dev preset is the development build
#endif
}

TEST(DeviceInfoTest, ProcessorCountIsAtLeastOne) {
    EXPECT_GE(DeviceInfo::ProcessorCount(), 1);
}

TEST(DeviceInfoTest, ReachabilityOverrideAnswersUntilCleared) {
    DeviceInfo device;
    // The real state differs between machines, so it is recorded first and used as the expected
    // value once the override is gone.
    const NetworkReachability measured = device.InternetReachability();
    for (auto value : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                       NetworkReachability::ReachableViaLocalAreaNetwork}) {
        device.SetReachabilityOverride(value);
        EXPECT_EQ(device.InternetReachability(), value);
    }
    device.SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(device.InternetReachability(), measured);
}

TEST(DeviceInfoTest, ScreenSizeFollowsTheWindowElseTheFallback) {
    DeviceInfo device(nullptr, {640, 360});
    EXPECT_EQ(device.ScreenSize(), glm::ivec2(640, 360));
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("device", 0, 0, 320, 200, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    device.SetWindow(window);
    EXPECT_EQ(device.ScreenWidth(), 320);
    EXPECT_EQ(device.ScreenHeight(), 200);
    // Resizing without another SetWindow call shows that the size is read from the window on each
    // query and not remembered.
    SDL_SetWindowSize(window, 400, 300);
    EXPECT_EQ(device.ScreenSize(), glm::ivec2(400, 300));
    // The device lets go of the window before it is destroyed, so it is not left holding a
    // dangling pointer.
    device.SetWindow(nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
