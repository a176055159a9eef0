/*
 * Turns a tween's progress into eased progress by closed formulas, and finds a curve by its name.
 * Evaluate clamps the progress, then picks one formula per curve; bounce and elastic curves go
 * through helpers that have the In or Out form only. The other form is the same curve turned half
 * round, 1 - f(1 - t), and an InOut curve plays an In half up to 0.5 and an Out half after it.
 * Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float OutBounce(float t) {
    // Four parabolic arcs whose heights fall off; the constants place the arcs so they meet at 1.
    constexpr float k = 7.5625f;
    // k is d squared, so in units of 1/d each arc is a plain square: the first reaches 1 at t =
    // 1/d, and the second, centred on 1.5/d, ends 0.5 units away at 0.25 + 0.75 = 1.
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
    // At t = 0 the formula still leaves a small remainder (its factor is 2 to the power -10), so
    // both ends are given exactly.
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    // asin takes at most 1, hence the lower limit on the amplitude.
    const float a = std::max(amplitude, 1.0f);
    // This phase makes the sine -1/a at t = 1, so the curve arrives at a * 1/a = 1 without a step.
    const float shift = period / (2.0f * kPi) * std::asin(1.0f / a);
    const float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * (2.0f * kPi) / period));
}

float OutElastic(float t, float amplitude, float period) {
    return 1.0f - InElastic(1.0f - t, amplitude, period);
}

}  // namespace

float Evaluate(Ease ease, float t, float parameter, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = parameter;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to make up for it:
            // 1.70158 becomes about 2.59, whose dip of 0.2 is halved to the 0.1 that InBack shows.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((k + 1.0f) * u - k);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InElastic:
            return InElastic(t, s, period);
        case Ease::OutElastic:
            return OutElastic(t, s, period);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * InElastic(2.0f * t, s, period)
                            : 0.5f + 0.5f * OutElastic(2.0f * t - 1.0f, s, period);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

Result<Ease> EaseFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 16> kNames = {{
        {"Linear", Ease::Linear},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    }};
    // The match is exact, case included. A curve added to the enum needs a row in the table too,
    // or its name gives NotFound.
    for (const auto& [n, e] : kNames) {
        if (n == name)
            return e;
    }
    return Error{ErrorCode::NotFound, "no easing curve named " + std::string(name)};
}

}  // namespace engine
