/*
 * Answers questions about the screen, processors, network and build from SDL, the standard
 * library, the system's interface list and compile-time macros. Screen size and reachability are
 * worked out anew at each call, so callers see changes without any notification.
 */
#include "engine/device/DeviceInfo.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <thread>

namespace engine {

DeviceInfo::DeviceInfo(SDL_Window* window, glm::ivec2 fallbackScreenSize)
    : window_(window), fallback_(fallbackScreenSize) {}

glm::ivec2 DeviceInfo::ScreenSize() const {
    if (window_ == nullptr)
        return fallback_;
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    // Windows without a GL context report no drawable; their window size is the screen.
    if (size.x <= 0 || size.y <= 0)
        SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

int DeviceInfo::ProcessorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

NetworkReachability DeviceInfo::InternetReachability() const {
    if (reachabilityOverride_)
        return *reachabilityOverride_;
    ifaddrs* list = nullptr;
    // When the interfaces cannot be listed the answer is the same as for no network, and there is
    // no list to free.
    if (getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    bool up = false;
    // An interface can have several entries, one for each address, or one without an address; the
    // first entry that passes all the tests ends the walk.
    for (const ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        up = a->ifa_addr != nullptr && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
             (flags & IFF_LOOPBACK) == 0;
    }
    // The entries belong to the list, so it is freed only after the walk, and only the bool
    // outlives it.
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string DeviceInfo::ApplicationVersion() {
    return TARNWELL_APPLICATION_VERSION;
}

bool DeviceInfo::IsDevelopmentBuild() {
#ifdef TARNWELL_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

}  // namespace engine
