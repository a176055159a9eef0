/*
 * Advances the clock's separate frame and fixed-step sums.
 */
#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(float unscaledDelta) {
    // Clamped before scaling: by default, a 2 s gap at scale 0.5 adds 1/3 s unscaled and 1/6 s
    // scaled.
    unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Clock::BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

}  // namespace engine
