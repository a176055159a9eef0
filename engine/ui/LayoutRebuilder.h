#pragma once
// The layout pass. For each axis, x first (text heights depend on widths): sizes are gathered
// bottom-up from layout sources (texts, images, groups, layout elements), then rectangles
// are set top-down: anchors first, then fitters size their own element, then groups place
// their children. Inactive objects take no part.

namespace engine {

class RectTransform;

/// A component with an opinion on its element's size; -1 means none.
class ILayoutSource {
public:
    virtual ~ILayoutSource() = default;
    virtual void CalculateLayout(int axis, float& min, float& preferred, float& flexible) = 0;
    /// Higher wins per value; layout elements override the others.
    [[nodiscard]] virtual int LayoutPriority() const { return 0; }
};

/// A component that sizes its own element (fitters, `self` true) or places its children (groups).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    [[nodiscard]] virtual bool ControlsSelf() const { return false; }
};

class LayoutRebuilder {
public:
    /// Lays out `root` and its descendants. A root under another element is first placed in
    /// that parent's last rectangle; a canvas root keeps the size its canvas gave it.
    static void Rebuild(RectTransform& root);

    /// The layout sizes of an element from its last pass.
    static float MinSize(const RectTransform& rt, int axis);
    static float PreferredSize(const RectTransform& rt, int axis);
    static float FlexibleSize(const RectTransform& rt, int axis);
    /// True when a layout element on the object asks to be left out of its parent's group.
    static bool IgnoresLayout(const RectTransform& rt);

private:
    static void AdoptMoves(RectTransform& rt);
    static void PlaceByAnchors(RectTransform& rt, int axis, bool isRoot);
    static void Calculate(RectTransform& rt, int axis);
    static void Control(RectTransform& rt, int axis, bool isRoot);
};

}  // namespace engine
