#pragma once
// The frame clock. Game time is scaled and advances once per frame; inside a fixed step
// `Time()` and `DeltaTime()` answer the fixed-step values, so code that runs in the physics
// step reads the same clock it would read in a frame.

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    /// Seconds of scaled game time since start; one value for the whole frame.
    [[nodiscard]] double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
    [[nodiscard]] double UnscaledTime() const { return unscaledTime_; }
    /// Scaled seconds since the previous frame (the fixed step inside a fixed step).
    [[nodiscard]] float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    [[nodiscard]] float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    [[nodiscard]] float FixedDeltaTime() const { return fixedDeltaTime_; }
    [[nodiscard]] double FixedTime() const { return fixedTime_; }
    [[nodiscard]] float TimeScale() const { return timeScale_; }
    [[nodiscard]] std::uint64_t FrameCount() const { return frameCount_; }
    [[nodiscard]] bool InFixedStep() const { return inFixedStep_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    /// Longest frame the clock accepts; a longer gap (a debugger stop) counts as this long.
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    /// Wall clock, local time and UTC.
    static std::chrono::system_clock::time_point Now() { return std::chrono::system_clock::now(); }

    // Driven by the frame loop only.
    void BeginFrame(float unscaledDelta);
    void BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
