#pragma once
// Tweens of a scene object's transform. Each dies with the transform's object. End values
// are absolute unless the tween is made relative (then they are offsets from the start).

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <glm/glm.hpp>

namespace engine {

Tween TweenScale(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float duration);
/// A uniform scale.
Tween TweenScale(TweenSystem& tweens, Transform& transform, float to, float duration);
/// World position.
Tween TweenMove(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float duration);
Tween TweenLocalMove(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float duration);
/// Local rotation to Euler angles (degrees) the shortest way round. Made relative, the
/// angles are added to the start in steps, so (0, 0, 720) turns twice.
Tween TweenLocalRotate(TweenSystem& tweens, Transform& transform, const glm::vec3& eulerDegrees,
                       float duration);
/// Moves the local position to `to` while hopping `jumps` times `power` high along +Y.
Tween TweenLocalJump(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float power, int jumps,
                     float duration);
/// The same in world space.
Tween TweenJump(TweenSystem& tweens, Transform& transform, const glm::vec3& to, float power, int jumps,
                float duration);

struct ShakeSettings {
    /// Largest offset from the start value, per axis.
    glm::vec3 strength{1.0f};
    /// Direction changes per second.
    int vibrato = 10;
    /// 0..180 degrees: how far each swing may turn away from straight back.
    float randomness = 90.0f;
    /// Swings shrink to nothing by the end.
    bool fadeOut = true;
    /// Same seed, same shake.
    unsigned seed = 1;
};

/// Shakes the local scale around its start value and ends on it. Eased linearly by default.
Tween ShakeScale(TweenSystem& tweens, Transform& transform, float duration,
                 const ShakeSettings& settings = {});

}  // namespace engine
