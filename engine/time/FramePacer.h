#pragma once
// Keeps a frame loop to its target rate when nothing else does. A present with vertical sync
// waits for the display, and that is the pace. Without it (the driver refused the swap
// interval, or accepted it and returns at once, as on a virtual X display with no refresh to
// wait for), or when nothing is presented (a hidden or minimised window), the loop would spin
// through hundreds of frames a second on every core the software renderer has. Those frames
// then sleep out the rest of their interval instead.

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Presents that end this many frames in a row sooner than kQuickFraction of an interval after
    /// the frame before do not wait for the display, whatever the driver said. A waiting present
    /// ends each frame within a millisecond of the display's beat; a few quick frames in a row can
    /// be a driver filling its queue, half a second of them cannot.
    static constexpr int kQuickPresentsToDistrust = 30;
    static constexpr double kQuickFraction = 0.85;

    /// `framesPerSecond` is the target (the display's rate); `swapWaits`: whether the driver
    /// granted vertical sync.
    FramePacer(double framesPerSecond, bool swapWaits);

    /// Whether the frame that ends now will be paced: its present does not wait for the display,
    /// or there is none. The caller then lets the GPU finish before EndFrame, so that a software
    /// renderer cannot queue frames without end.
    [[nodiscard]] bool Paces(bool presented) const { return !presented || !swapWaits_; }
    /// Called once at the end of every frame, after the present if there was one; sleeps out the
    /// rest of the frame's interval when the frame is paced. Behind time it starts counting again
    /// rather than catching up.
    void EndFrame(bool presented);

    /// False once the driver refused vertical sync or its presents were found not to wait.
    [[nodiscard]] bool SwapWaits() const { return swapWaits_; }
    [[nodiscard]] Clock::duration Interval() const { return interval_; }

private:
    void NoteSwap(Clock::time_point now);

    Clock::duration interval_;
    bool swapWaits_;
    int quickPresents_ = 0;
    Clock::time_point lastEnd_ = Clock::now();
    Clock::time_point next_ = lastEnd_;
};

}  // namespace engine
