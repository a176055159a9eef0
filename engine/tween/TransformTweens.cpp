/*
 * Builds tweens that read and write a transform's scale, position or rotation. The functions only
 * pack a start step, which records the value the transform has when the tween first steps, and an
 * apply step, which writes the value for an eased progress; the TweenSystem calls both later. The
 * steps hold a plain pointer to the transform, which is why the tweens are bound to its owner: the
 * system stops stepping them once that object is gone. Plain moves and scales use To, while hops,
 * turns and shakes keep state of their own.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace engine {
namespace {

float Arc(float progress, int jumps) {
    // Each hop is a parabola over its share of the way: 0 at both ends, 1 in its middle.
    const float hops = progress * static_cast<float>(std::max(jumps, 1));
    // With 3 jumps, progress 0.5 is 1.5 hops, so f is 0.5 and the arc stands at its peak of 1.
    const float f = hops - std::floor(hops);
    // An ease that overshoots goes past 1; holding the arc at 0 there keeps it from beginning one
    // more hop.
    const float whole = progress >= 1.0f ? 0.0f : f;
    return 4.0f * whole * (1.0f - whole);
}

Tween Jump(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float power, int jumps,
           float duration, bool world) {
    struct Span {
        glm::vec3 from{0.0f}, to{0.0f};
    };
    // Shared because the start step fills it and the apply step, a separate closure, reads it.
    auto span = std::make_shared<Span>();
    Transform* t = &transform;
    return tweens.Make(
        &transform.Owner(), duration,
        [t, span, to, world](bool relative) {
            span->from = world ? t->Position() : t->LocalPosition();
            span->to = relative ? span->from + to : to;
        },
        [t, span, power, jumps, world](float e) {
            glm::vec3 p = span->from + (span->to - span->from) * e;
            // Added after the blend, so the hops ride on the height between start and end.
            p.y += power * Arc(e, jumps);
            world ? t->SetPosition(p) : t->SetLocalPosition(p);
        });
}

}  // namespace

Tween TweenScale(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return tweens.To<glm::vec3>(
        &transform.Owner(), [t] { return t->LocalScale(); }, [t](const glm::vec3& v) { t->SetLocalScale(v); },
        to, duration);
}

Tween TweenScale(TweenSystem& tweens, Transform& transform, float to, float duration) {
    return TweenScale(tweens, transform, glm::vec3(to), duration);
}

Tween TweenMove(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return tweens.To<glm::vec3>(
        &transform.Owner(), [t] { return t->Position(); }, [t](const glm::vec3& v) { t->SetPosition(v); }, to,
        duration);
}

Tween TweenLocalMove(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return tweens.To<glm::vec3>(
        &transform.Owner(), [t] { return t->LocalPosition(); },
        [t](const glm::vec3& v) { t->SetLocalPosition(v); }, to, duration);
}

Tween TweenLocalRotate(TweenSystem& tweens, Transform& transform, const glm::vec3& eulerDegrees,
                       float duration) {
    // Kept in the tween's record: the target marker restarts this turn whenever the aim changes.
    struct Turn {
        Transform* t;
        glm::vec3 eulerDegrees;
        glm::quat from;
        bool relative;
    };
    // The state is copied into the record, so the steps capture nothing and can be passed as plain
    // function pointers.
    return tweens.MakeWith<Turn>(
        &transform.Owner(), duration, Turn{&transform, eulerDegrees, glm::quat(1, 0, 0, 0), false},
        [](Turn& turn, bool relative) {
            turn.from = turn.t->LocalRotation();
            turn.relative = relative;
        },
        [](Turn& turn, float e) {
            // Relative turns go through the angles themselves, so whole turns are not lost the
            // way a rotation-to-rotation blend would lose them.
            if (turn.relative) {
                // For 720 degrees, e = 0.25 gives a half turn, whereas FromEuler(720) by itself is
                // the same as no turn.
                turn.t->SetLocalRotation(turn.from * Transform::FromEuler(turn.eulerDegrees * e));
            } else {
                turn.t->SetLocalRotation(glm::slerp(turn.from, Transform::FromEuler(turn.eulerDegrees), e));
            }
        });
}

Tween TweenLocalJump(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float power, int jumps,
                     float duration) {
    return Jump(tweens, transform, to, power, jumps, duration, false);
}

Tween TweenJump(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float power, int jumps,
                float duration) {
    return Jump(tweens, transform, to, power, jumps, duration, true);
}

Tween ShakeScale(TweenSystem& tweens, Transform& transform, float duration, const ShakeSettings& settings) {
    struct Shake {
        glm::vec3 base{1.0f};
        std::vector<glm::vec3> points;  // offsets at each swing's end; the last is zero
    };
    auto shake = std::make_shared<Shake>();
    // At least 2 swings, so that one offset lies between the zero ends. A vibrato of 10 over 0.5
    // seconds gives 5 swings, hence 6 points.
    const int swings =
        std::max(2, static_cast<int>(std::round(static_cast<float>(settings.vibrato) * duration)));
    std::mt19937 random(settings.seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // The sine of half the randomness: 0 degrees gives 0 and swings straight back and forth, 90
    // gives about 0.71, 180 gives 1.
    const float spread =
        std::sin(std::clamp(settings.randomness, 0.0f, 180.0f) * std::numbers::pi_v<float> / 360.0f);
    glm::vec3 direction = glm::normalize(glm::vec3(1.0f, 1.0f, 1.0f));
    shake->points.push_back(glm::vec3(0.0f));
    for (int i = 1; i < swings; ++i) {
        // Each swing heads back the other way, turned at random by up to the randomness.
        glm::vec3 turn(unit(random), unit(random), unit(random));
        direction = -direction + turn * spread * 2.0f;
        // The turn can nearly cancel the direction, and a zero vector cannot be normalized.
        if (glm::length(direction) < 1e-4f)
            direction = glm::vec3(1.0f, 0.0f, 0.0f);
        direction = glm::normalize(direction);
        // With 5 swings the four offsets are scaled by 0.8, 0.6, 0.4 and 0.2.
        const float fade =
            settings.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
        shake->points.push_back(direction * settings.strength * fade);
    }
    shake->points.push_back(glm::vec3(0.0f));
    Transform* t = &transform;
    Tween tween = tweens.Make(
        &transform.Owner(), duration, [t, shake](bool) { shake->base = t->LocalScale(); },
        [t, shake](float e) {
            const auto segments = static_cast<float>(shake->points.size() - 1);
            const float at = std::clamp(e, 0.0f, 1.0f) * segments;
            // At e = 1 the position equals the segment count; the cap keeps i + 1 on the last
            // point, with f = 1.
            const auto i = std::min(static_cast<size_t>(at), shake->points.size() - 2);
            const float f = at - static_cast<float>(i);
            const glm::vec3 offset = shake->points[i] + (shake->points[i + 1] - shake->points[i]) * f;
            t->SetLocalScale(shake->base + offset);
        });
    // The default OutQuad would rush the early swings and drag out the late ones.
    tween.SetEase(Ease::Linear);
    return tween;
}

}  // namespace engine
