#pragma once
// Layout groups place the active children of their element that do not ignore layout.
// Horizontal and vertical groups line children up with padding and spacing; a child gets
// its preferred size, shrinking towards its minimum when space is short and growing by its
// flexible share when there is more (force-expand counts every child as flexible 1). Groups
// that do not control a child's size only position it. Grid groups place equal cells in rows,
// wrapping to as many columns as fit.

#include "engine/scene/Component.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTypes.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutSource, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    /// The children it places (refreshed by each call).
    std::vector<RectTransform*>& Children();
    [[nodiscard]] RectTransform& Rect() const;
    /// Where content of `requiredSpace` (padding excluded) starts along `axis`, from the
    /// top-left corner inwards, by the alignment.
    [[nodiscard]] float StartOffset(int axis, float requiredSpace) const;
    /// Puts a child at `position` (from the top-left corner inwards) with `size` along `axis`.
    static void PlaceChild(RectTransform& child, int axis, float position, float size);
    static void PlaceChild(RectTransform& child, int axis, float position);

private:
    std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayout(int axis, float& min, float& preferred, float& flexible) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool vertical_;
    float total_[2][3] = {};  // per axis: min, preferred, flexible
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};

    void CalculateLayout(int axis, float& min, float& preferred, float& flexible) override;
    void SetLayout(int axis) override;
    /// Columns that fit the element's current width (at least 1).
    [[nodiscard]] int ColumnCount() const;
};

}  // namespace engine
