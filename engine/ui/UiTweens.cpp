#include "engine/ui/UiTweens.h"

namespace engine {

Tween TweenAnchorMin(TweenSystem& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    Handle<RectTransform> r(&rect);
    return tweens.To<glm::vec2>(
        &rect, [r] { return r.Get() != nullptr ? r->AnchorMin() : glm::vec2(0.0f); },
        [r](const glm::vec2& v) {
            if (RectTransform* t = r.Get())
                t->SetAnchorMin(v);
        },
        to, duration);
}

Tween TweenAnchorMax(TweenSystem& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    Handle<RectTransform> r(&rect);
    return tweens.To<glm::vec2>(
        &rect, [r] { return r.Get() != nullptr ? r->AnchorMax() : glm::vec2(0.0f); },
        [r](const glm::vec2& v) {
            if (RectTransform* t = r.Get())
                t->SetAnchorMax(v);
        },
        to, duration);
}

Tween TweenAnchoredPosition(TweenSystem& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    Handle<RectTransform> r(&rect);
    return tweens.To<glm::vec2>(
        &rect, [r] { return r.Get() != nullptr ? r->AnchoredPosition() : glm::vec2(0.0f); },
        [r](const glm::vec2& v) {
            if (RectTransform* t = r.Get())
                t->SetAnchoredPosition(v);
        },
        to, duration);
}

Tween TweenAlpha(TweenSystem& tweens, CanvasGroup& group, float to, float duration) {
    Handle<CanvasGroup> g(&group);
    return tweens.To<float>(
        &group, [g] { return g.Get() != nullptr ? g->alpha : 0.0f; },
        [g](const float& v) {
            if (CanvasGroup* c = g.Get())
                c->alpha = v;
        },
        to, duration);
}

}  // namespace engine
