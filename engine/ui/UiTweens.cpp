#include "engine/ui/UiTweens.h"

// Each tween is bound to the component it moves, and the tween system drops it without another
// call once that is destroyed, so the accessors hold plain pointers: small enough for
// std::function's own buffer, so that starting one allocates nothing.

namespace engine {

Tween TweenAnchorMin(TweenSystem& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    RectTransform* r = &rect;
    return tweens.To<glm::vec2>(
        r, [r] { return r->AnchorMin(); }, [r](const glm::vec2& v) { r->SetAnchorMin(v); }, to, duration);
}

Tween TweenAnchorMax(TweenSystem& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    RectTransform* r = &rect;
    return tweens.To<glm::vec2>(
        r, [r] { return r->AnchorMax(); }, [r](const glm::vec2& v) { r->SetAnchorMax(v); }, to, duration);
}

Tween TweenAnchoredPosition(TweenSystem& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    RectTransform* r = &rect;
    return tweens.To<glm::vec2>(
        r, [r] { return r->AnchoredPosition(); }, [r](const glm::vec2& v) { r->SetAnchoredPosition(v); }, to,
        duration);
}

Tween TweenAlpha(TweenSystem& tweens, CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return tweens.To<float>(
        g, [g] { return g->alpha; }, [g](const float& v) { g->alpha = v; }, to, duration);
}

}  // namespace engine
