/*
 * Runs a layout pass over a tree of interface elements by static recursion, with its state kept in
 * the RectTransforms themselves. Rebuild first folds outside moves into the anchored positions,
 * then places the tree from its anchors on both axes. After that each axis gets a Calculate, which
 * stores sizes children first, and a Control, which sets rectangles parents first. Control relies
 * on the sizes of the same axis, and the y round relies on the finished widths, so the order of
 * calls matters.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

RectTransform* ParentRect(const RectTransform& rt) {
    GameObject* parent = rt.Owner().Parent();
    return parent != nullptr ? RectTransform::Of(*parent) : nullptr;
}

// A root canvas is sized by its canvas, whatever it hangs under.
RectTransform* PlacingParent(const RectTransform& rt, bool isRoot) {
    if (isRoot && rt.Owner().GetComponent<Canvas>() != nullptr)
        return nullptr;
    return ParentRect(rt);
}

// The recursion goes through this helper, so a child that is inactive or has no RectTransform is
// left out together with its whole subtree.
template <class F>
void ForEachActiveChild(const RectTransform& rt, F&& f) {
    const GameObject& o = rt.Owner();
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        GameObject& c = o.Child(i);
        if (!c.ActiveInHierarchy())
            continue;
        if (RectTransform* r = RectTransform::Of(c))
            f(*r);
    }
}

template <class I, class F>
void ForEachEnabled(const GameObject& o, F&& f) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (!c.Alive() || !c.Enabled())
            continue;
        if (auto* t = dynamic_cast<I*>(&c))
            f(*t);
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    if (!root.Owner().ActiveInHierarchy())
        return;
    // Must come before any placement: ApplyAnchors overwrites the transform's local position, so a
    // move not yet adopted would be lost.
    AdoptMoves(root);
    PlaceByAnchors(root, 0, true);
    PlaceByAnchors(root, 1, true);
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(root, axis);
        Control(root, axis, true);
    }
}

void LayoutRebuilder::AdoptMoves(RectTransform& rt) {
    rt.AdoptTransformMove();
    ForEachActiveChild(rt, [](RectTransform& c) { AdoptMoves(c); });
}

// A first placement of everything by anchors alone, so that fitters that look at their
// parent's size in the x pass (aspect fitters) see this layout's heights.
void LayoutRebuilder::PlaceByAnchors(RectTransform& rt, int axis, bool isRoot) {
    if (RectTransform* parent = PlacingParent(rt, isRoot)) {
        // The parent's rectangle is relative to its own pivot, the origin that the child's local
        // position is measured from.
        const Rect& p = parent->GetRect();
        rt.ApplyAnchors(axis, axis == 0 ? p.x : p.y, axis == 0 ? p.width : p.height);
    }
    ForEachActiveChild(rt, [axis](RectTransform& c) { PlaceByAnchors(c, axis, false); });
}

void LayoutRebuilder::Calculate(RectTransform& rt, int axis) {
    // Children go first so that a source on this element can read their finished sizes for this
    // axis.
    ForEachActiveChild(rt, [axis](RectTransform& c) { Calculate(c, axis); });
    float values[3] = {0.0f, 0.0f, 0.0f};
    int priorities[3] = {-1000, -1000, -1000};
    // The three values are settled separately. If two sources of priority 0 prefer 80 and 120, the
    // result is 120; a source of priority 1 preferring 50 replaces that with 50, and if it gives
    // -1 for the minimum, the minimum from priority 0 stands.
    ForEachEnabled<ILayoutSource>(rt.Owner(), [&](ILayoutSource& source) {
        float got[3] = {-1.0f, -1.0f, -1.0f};
        source.CalculateLayout(axis, got[0], got[1], got[2]);
        const int priority = source.LayoutPriority();
        for (int k = 0; k < 3; ++k) {
            if (got[k] < 0.0f)
                continue;
            if (priority > priorities[k]) {
                priorities[k] = priority;
                values[k] = got[k];
            } else if (priority == priorities[k]) {
                values[k] = std::max(values[k], got[k]);
            }
        }
    });
    rt.minSize[axis] = values[0];
    // Preferred never falls below minimum: a minimum of 60 with a preferred 50 stores 60.
    rt.preferredSize[axis] = std::max(values[0], values[1]);
    rt.flexibleSize[axis] = values[2];
}

void LayoutRebuilder::Control(RectTransform& rt, int axis, bool isRoot) {
    if (RectTransform* parent = PlacingParent(rt, isRoot)) {
        const Rect& p = parent->GetRect();
        rt.ApplyAnchors(axis, axis == 0 ? p.x : p.y, axis == 0 ? p.width : p.height);
    }
    // Fitters first: a group lays out inside the size its own fitter chose.
    ForEachEnabled<ILayoutController>(rt.Owner(), [&](ILayoutController& c) {
        if (c.ControlsSelf())
            c.SetLayout(axis);
    });
    ForEachEnabled<ILayoutController>(rt.Owner(), [&](ILayoutController& c) {
        if (!c.ControlsSelf())
            c.SetLayout(axis);
    });
    // Each child is anchored again when the recursion reaches it, so what a group decides must be
    // held in the child's anchors, anchored position or size delta to last.
    ForEachActiveChild(rt, [axis](RectTransform& c) { Control(c, axis, false); });
}

float LayoutRebuilder::MinSize(const RectTransform& rt, int axis) {
    return rt.minSize[axis];
}
float LayoutRebuilder::PreferredSize(const RectTransform& rt, int axis) {
    return rt.preferredSize[axis];
}
float LayoutRebuilder::FlexibleSize(const RectTransform& rt, int axis) {
    return rt.flexibleSize[axis];
}

bool LayoutRebuilder::IgnoresLayout(const RectTransform& rt) {
    // A missing or disabled layout element gives false, whatever its ignoreLayout holds.
    const auto* e = rt.Owner().GetComponent<LayoutElement>();
    return e != nullptr && e->Enabled() && e->ignoreLayout;
}

}  // namespace engine
