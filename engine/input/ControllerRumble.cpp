/*
 * Plays haptic requests as rumble pulses on game controllers through SDL. CreateEngine starts
 * SDL's controller subsystem, and Play looks up the pulse for the kind and sends it to one
 * controller or to all that are open.
 */
#include "engine/input/ControllerRumble.h"

#include "engine/log/Log.h"

#include <SDL.h>

namespace engine {

ControllerRumble::~ControllerRumble() {
    // Controllers are closed before the subsystem that owns them is shut down, and that only if
    // this object started it.
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

ControllerRumble::Pulse ControllerRumble::PulseOf(HapticKind kind) {
    // Strengths are fractions of 0xFFFF: HeavyImpact drives the low motor at about 75% and the
    // high one at 50% for 110 ms.
    switch (kind) {
        case HapticKind::Selection:
            return {0, 0x3000, 20};
        case HapticKind::SoftImpact:
            return {0x2000, 0x2000, 40};
        case HapticKind::MediumImpact:
            return {0x5000, 0x4000, 60};
        case HapticKind::RigidImpact:
            return {0x3000, 0x8000, 50};
        case HapticKind::HeavyImpact:
            return {0xC000, 0x8000, 110};
    }
    return {0, 0, 0};
}

void ControllerRumble::CreateEngine() {
    // SDL is the window's: without it there is nothing to rumble here.
    if (!started_ && SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        started_ = true;
    OpenControllers();
}

void ControllerRumble::OpenControllers() {
    // Play calls this each time, so a controller plugged in later is still found while the list is
    // empty. Once one is open, no further search is made.
    if (started_ && controllers_.empty()) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_IsGameController(i) == SDL_TRUE) {
                if (SDL_GameController* c = SDL_GameControllerOpen(i))
                    controllers_.push_back(c);
            }
        }
    }
    if (controllers_.empty() && !toldNone_) {
        toldNone_ = true;
        Log::Info("Haptics: no game controller connected, vibration is off");
    }
}

void ControllerRumble::Play(const HapticRequest& request) {
    if (!request.rumbleControllers)
        return;
    OpenControllers();
    const Pulse pulse = PulseOf(request.kind);
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        // The id is a position in `controllers_`, not an SDL joystick index; a negative id
        // addresses every open controller.
        if (request.controllerId >= 0 && static_cast<int>(i) != request.controllerId)
            continue;
        // A controller unplugged since opening refuses the rumble; nothing else to do.
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(controllers_[i]), pulse.low, pulse.high,
                                 pulse.milliseconds);
    }
}

}  // namespace engine
