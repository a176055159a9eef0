/*
 * Ends a frame either by relying on the present's own wait or by sleeping until a deadline one
 * interval after the last. That reliance ends for good after 30 quick presents in a row.
 */
#include "engine/time/FramePacer.h"

#include "engine/log/Log.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond, bool swapWaits)
    : interval_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      swapWaits_(swapWaits) {}

void FramePacer::NoteSwap(Clock::time_point now) {
    const auto quick = std::chrono::duration_cast<Clock::duration>(interval_ * kQuickFraction);
    // At 60 frames a second, quick means under about 14.2 ms since the last frame's end; one
    // slower frame restarts the count.
    quickPresents_ = now - lastEnd_ < quick ? quickPresents_ + 1 : 0;
    if (quickPresents_ < kQuickPresentsToDistrust)
        return;
    swapWaits_ = false;
    Log::Info("Graphics: presents do not wait for the display; pacing frames at {0:.0f} a second",
              1.0 / std::chrono::duration<double>(interval_).count());
}

void FramePacer::EndFrame(bool presented) {
    const Clock::time_point now = Clock::now();
    if (presented && swapWaits_) {
        NoteSwap(now);
        lastEnd_ = now;
        // Keeps the deadline current, so the first paced frame after this one sleeps relative to
        // here.
        next_ = now;
        return;
    }
    next_ += interval_;
    if (next_ < now) {
        next_ = now;
    } else {
        std::this_thread::sleep_until(next_);
    }
    lastEnd_ = Clock::now();
}

}  // namespace engine
