#pragma once
// A handle to a running tween or sequence. It stays valid to hold after the tween ends: every
// call on an ended tween does nothing and reads as not playing, so callers never need to
// know whether it is still there.
//
//     Tween t = TweenScale(tweens, transform, 2.0f, 0.5f);
//     t.SetEase(Ease::OutBack, 0.1f).SetLoops(-1, LoopType::Yoyo);

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenSystem;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    /// True while the tween exists and is not paused.
    [[nodiscard]] bool IsPlaying() const;
    /// True until it completes or is killed (paused ones included).
    [[nodiscard]] bool IsActive() const;
    /// Stops it where it is (`complete`: jumps to the end first and calls its completion).
    void Kill(bool complete = false);
    void Pause();
    void Play();

    /// Defaults to OutQuad for tweens, Linear for sequences.
    Tween& SetEase(Ease ease, float parameter = kDefaultOvershoot, float period = kDefaultElasticPeriod);
    /// `count` -1 loops without end; 1 (the default) plays once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// The end value is read as an offset from the value the tween starts from.
    Tween& SetRelative(bool relative = true);
    /// Seconds of waiting before the first step (not looped).
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> call);

    // ----- sequences (ignored on plain tweens) -----
    /// Places `tween` after everything already in the sequence.
    Tween& Append(Tween tween);
    /// Places `tween` at the start of the one added last.
    Tween& Join(Tween tween);
    /// Places `tween` at `time` seconds from the sequence's start.
    Tween& Insert(float time, Tween tween);

    /// Seconds of one loop (a sequence: its longest child's end).
    [[nodiscard]] float Duration() const;
    /// Seconds played, delay excluded, loops included.
    [[nodiscard]] float Elapsed() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.system_ == b.system_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}

    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
