/*
 * Resizes an element during layout, one axis per call. One fitter takes the size from the
 * element's own layout sizes; the other derives it from a ratio and either the element's other
 * side or its parent's size. Both write the result to the element's RectTransform and then reapply
 * that axis.
 */
#include "engine/ui/LayoutFitters.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = RectTransform::Of(Owner());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (rt == nullptr || mode == FitMode::Unconstrained)
        return;
    const float size = mode == FitMode::MinSize ? LayoutRebuilder::MinSize(*rt, axis)
                                                : LayoutRebuilder::PreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
    rt->Reapply(axis);
}

void AspectRatioFitter::SetLayout(int axis) {
    RectTransform* rt = RectTransform::Of(Owner());
    // A ratio of zero or less is refused, since the ratio is used as a divisor below.
    if (rt == nullptr || aspectMode == AspectMode::None || aspectRatio <= 0.0f)
        return;
    const glm::vec2 parent = rt->LastParentSize();
    switch (aspectMode) {
        case AspectMode::WidthControlsHeight:
            // Waits for the y pass and divides the width the element has by then: 200 at ratio 2
            // gives a height of 100.
            if (axis == 1) {
                rt->SetSizeWithCurrentAnchors(1, rt->GetRect().width / aspectRatio);
                rt->Reapply(1);
            }
            return;
        case AspectMode::HeightControlsWidth:
            // Runs in the x pass on the height the anchors gave before this pass.
            if (axis == 0) {
                rt->SetSizeWithCurrentAnchors(0, rt->GetRect().height * aspectRatio);
                rt->Reapply(0);
            }
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            // Anchored to the parent's whole rectangle; the size delta makes up the ratio.
            glm::vec2 size = parent;
            const bool envelope = aspectMode == AspectMode::EnvelopeParent;
            // For a 200 x 100 parent and ratio 1 the left side is true (100 < 200). Enveloping
            // then derives the height, giving 200 x 200, while fitting derives the width, giving
            // 100 x 100.
            if ((parent.y * aspectRatio < parent.x) == envelope)
                size.y = parent.x / aspectRatio;
            else
                size.x = parent.y * aspectRatio;
            rt->SetAnchorMin({0.0f, 0.0f});
            rt->SetAnchorMax({1.0f, 1.0f});
            glm::vec2 ap = rt->AnchoredPosition();
            ap[axis] = 0.0f;
            rt->SetAnchoredPosition(ap);
            glm::vec2 sd = rt->SizeDelta();
            // With stretched anchors the delta is added to the parent's size, so a width of 100 in
            // a parent of 200 needs -100.
            sd[axis] = size[axis] - parent[axis];
            rt->SetSizeDelta(sd);
            rt->Reapply(axis);
            return;
        }
        case AspectMode::None:
            return;
    }
}

}  // namespace engine
