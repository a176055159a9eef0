#pragma once
// Easing curves: progress 0..1 in, eased progress out (back and elastic curves leave 0..1 on
// the way, and every curve gives exactly 0 at 0 and 1 at 1).

#include "engine/log/Result.h"

#include <string>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// How far back curves swing past their end when no parameter is given.
inline constexpr float kDefaultOvershoot = 1.70158f;
/// The period of elastic curves, in fractions of the tween.
inline constexpr float kDefaultElasticPeriod = 0.3f;

/// The eased value of `t` (clamped to 0..1). `parameter` is the overshoot of back curves and
/// the amplitude of elastic ones (amplitudes below 1 count as 1); bounce curves ignore it.
[[nodiscard]] float Evaluate(Ease ease, float t, float parameter = kDefaultOvershoot,
                             float period = kDefaultElasticPeriod);

/// The curve named as its enumerator ("OutBack"); NotFound for other names.
[[nodiscard]] Result<Ease> EaseFromName(std::string_view name);

}  // namespace engine
