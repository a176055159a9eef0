#pragma once
// Facts about the machine the game runs on: screen, processors, network, build.

#include <glm/glm.hpp>

#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class DeviceInfo {
public:
    /// Without a window the screen is `fallbackScreenSize` (tests, tools).
    explicit DeviceInfo(SDL_Window* window = nullptr, glm::ivec2 fallbackScreenSize = {1280, 720});

    /// Sets the window whose drawable size is the screen (the off-screen one included); null: fallback.
    void SetWindow(SDL_Window* window) { window_ = window; }

    /// Pixels of the window's drawable area (it follows resizes), else the fallback size.
    [[nodiscard]] int ScreenWidth() const { return ScreenSize().x; }
    [[nodiscard]] int ScreenHeight() const { return ScreenSize().y; }
    [[nodiscard]] glm::ivec2 ScreenSize() const;

    /// Logical processors; at least 1 even where the platform cannot tell.
    [[nodiscard]] static int ProcessorCount();

    /// Desktop: reachable over the local network when any interface other than loopback is up
    /// and running with an address. An override set by a test answers instead.
    [[nodiscard]] NetworkReachability InternetReachability() const;
    void SetReachabilityOverride(std::optional<NetworkReachability> value) { reachabilityOverride_ = value; }

    /// The project version of the build ("0.1.0").
    [[nodiscard]] static std::string ApplicationVersion();
    /// True in development builds (log on, debug helpers).
    [[nodiscard]] static bool IsDevelopmentBuild();

private:
    SDL_Window* window_;
    glm::ivec2 fallback_;
    std::optional<NetworkReachability> reachabilityOverride_;
};

}  // namespace engine
