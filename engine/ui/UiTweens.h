#pragma once
// Tweens of interface values: a rectangle's anchors and a canvas group's alpha. Each dies with
// the object it moves.

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween TweenAnchorMin(TweenSystem& tweens, RectTransform& rect, glm::vec2 to, float duration);
Tween TweenAnchorMax(TweenSystem& tweens, RectTransform& rect, glm::vec2 to, float duration);
Tween TweenAnchoredPosition(TweenSystem& tweens, RectTransform& rect, glm::vec2 to, float duration);
Tween TweenAlpha(TweenSystem& tweens, CanvasGroup& group, float to, float duration);

}  // namespace engine
