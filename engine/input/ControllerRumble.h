#pragma once
// Haptic feedback on the desktop: the rumble of connected game controllers, a short pulse whose
// strength and length follow the kind. A machine without a controller vibrates nothing and says
// so once in the log. Controllers are looked for only where the program has started SDL (the
// window); headless runs have none.

#include "engine/services/HapticFeedback.h"

#include <vector>

namespace engine {

class ControllerRumble final : public HapticFeedback {
public:
    ~ControllerRumble() override;

    void CreateEngine() override;
    void Play(const HapticRequest& request) override;

    /// Low and high motor strengths (0 to 0xFFFF) and length in milliseconds of a kind.
    struct Pulse {
        unsigned short low;
        unsigned short high;
        unsigned milliseconds;
    };
    [[nodiscard]] static Pulse PulseOf(HapticKind kind);

private:
    void OpenControllers();

    bool started_ = false;
    bool toldNone_ = false;
    std::vector<void*> controllers_;  // SDL_GameController
};

}  // namespace engine
