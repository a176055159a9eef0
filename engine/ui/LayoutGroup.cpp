/*
 * Measures and places the children of an element along one axis per call. CalculateLayout sums up
 * what the children need, and SetLayout then divides the element's actual size among them and
 * writes anchors, position and size through PlaceChild. Horizontal and vertical groups share one
 * implementation and keep their totals between the two steps, so an axis must be calculated before
 * it is set. The grid keeps no totals and works out its columns from the current width each time.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Refills one member buffer in the order of the child objects and returns a reference to it, so a
// second call overwrites the list a caller still holds.
std::vector<RectTransform*>& LayoutGroup::Children() {
    children_.clear();
    const GameObject& o = Owner();
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        GameObject& c = o.Child(i);
        if (!c.ActiveInHierarchy())
            continue;
        RectTransform* r = RectTransform::Of(c);
        if (r != nullptr && !LayoutRebuilder::IgnoresLayout(*r))
            children_.push_back(r);
    }
    return children_;
}

RectTransform& LayoutGroup::Rect() const {
    return *RectTransform::Of(Owner());
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float available = axis == 0 ? Rect().GetRect().width : Rect().GetRect().height;
    // With a width of 300, padding of 10 on both sides and 100 required, the surplus is 180; a
    // fraction of 0.5 starts the content at 10 + 90 = 100. Content that is too large makes the
    // surplus negative, and any fraction above 0 then moves the start back past the padding.
    const float surplus = available - (requiredSpace + pad);
    const float fraction =
        axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * fraction;
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) {
    glm::vec2 amin = child.AnchorMin(), amax = child.AnchorMax();
    // Both anchors collapse onto the left or top edge, which makes the size delta equal to the
    // child's size. The other axis keeps its values, as it is placed by its own pass.
    amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchorMin(amin);
    child.SetAnchorMax(amax);
    glm::vec2 sd = child.SizeDelta();
    sd[axis] = size;
    child.SetSizeDelta(sd);
    glm::vec2 ap = child.AnchoredPosition();
    // The anchored position refers to the pivot, and y points up while `position` counts
    // downwards. At position 10, a child 40 high with pivot 0.5 gets -10 - 20 = -30.
    ap[axis] = axis == 0 ? position + size * child.Pivot().x : -position - size * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position) {
    // The size is read before the anchors change and written back as the new size delta, so the
    // child keeps its size.
    const float size = axis == 0 ? child.GetRect().width : child.GetRect().height;
    PlaceChild(child, axis, position, size);
}

// ----- horizontal and vertical -----

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child counts with its present size as both minimum and preferred, so its
    // slot cannot shrink.
    if (!control) {
        min = axis == 0 ? child.GetRect().width : child.GetRect().height;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutRebuilder::MinSize(child, axis);
        preferred = LayoutRebuilder::PreferredSize(child, axis);
        flexible = LayoutRebuilder::FlexibleSize(child, axis);
    }
    // This holds for uncontrolled children too: their slot grows while the child itself keeps its
    // size.
    if (expand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis, float& min, float& preferred,
                                                      float& flexible) {
    const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    // True when the axis runs across the line of children: y for a horizontal group, x for a
    // vertical one. Across, the largest child decides; along the line, the sizes add up.
    const bool across = vertical_ != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    auto& children = Children();
    for (RectTransform* child : children) {
        float cmin, cpref, cflex;
        ChildSizes(*child, axis, cmin, cpref, cflex);
        if (across) {
            totalMin = std::max(cmin + pad, totalMin);
            totalPreferred = std::max(cpref + pad, totalPreferred);
            totalFlexible = std::max(cflex, totalFlexible);
        } else {
            totalMin += cmin + spacing;
            totalPreferred += cpref + spacing;
            totalFlexible += cflex;
        }
    }
    // The loop added one spacing per child, but there is one gap fewer than children. Three
    // children of 20 with spacing 5 and padding 10 need 10 + 75 - 5 = 80. An empty group added
    // none, so none is taken off.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    // Kept for SetLayout, which shares out the space from these totals.
    total_[axis][0] = totalMin;
    total_[axis][1] = totalPreferred;
    total_[axis][2] = totalFlexible;
    min = totalMin;
    preferred = totalPreferred;
    flexible = totalFlexible;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const float size = axis == 0 ? Rect().GetRect().width : Rect().GetRect().height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool across = vertical_ != (axis == 1);
    const float alignment =
        axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    auto& children = Children();
    if (across) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            float cmin, cpref, cflex;
            ChildSizes(*child, axis, cmin, cpref, cflex);
            // With size 100 and padding 20, a child of minimum 10 and preferred 50 gets 50 if it
            // is not flexible and the full inner 80 if it is.
            const float required = std::clamp(inner, cmin, cflex > 0.0f ? size : cpref);
            const float start = StartOffset(axis, required);
            if (control) {
                PlaceChild(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->GetRect().width : child->GetRect().height;
                // Aligns the child within its slot: one 30 wide in a slot of 80 moves in by 25 at
                // alignment 0.5.
                PlaceChild(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const float totalMin = total_[axis][0], totalPreferred = total_[axis][1], totalFlexible = total_[axis][2];
    float perFlexible = 0.0f;
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // Without flexible children the whole line is aligned as a block; the padding is taken off
        // because StartOffset adds it again. Otherwise the surplus is split by weight: 100 spare
        // over weights 1 and 3 gives 25 and 75.
        if (totalFlexible == 0.0f)
            position = StartOffset(axis, totalPreferred - pad);
        else
            perFlexible = surplus / totalFlexible;
    }
    float lerp = 0.0f;
    // Places the size between minimum (0) and preferred (1): 150 between 100 and 200 gives 0.5, so
    // each child gets half of its own range. Equal totals would divide by zero. Below the minimum
    // the children stay at their minimum and overflow.
    if (totalMin != totalPreferred)
        lerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float cmin, cpref, cflex;
        ChildSizes(*child, axis, cmin, cpref, cflex);
        const float childSize = cmin + (cpref - cmin) * lerp + cflex * perFlexible;
        if (control) {
            PlaceChild(*child, axis, position, childSize);
        } else {
            const float own = axis == 0 ? child->GetRect().width : child->GetRect().height;
            PlaceChild(*child, axis, position + (childSize - own) * alignment);
        }
        // Advances by the slot and not by the child's own size, so uncontrolled children stay in
        // step with the totals.
        position += childSize + spacing;
    }
}

// ----- grid -----

int GridLayoutGroup::ColumnCount() const {
    // Since n columns have n - 1 gaps, one spacing is added to the width before dividing: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from
    // losing a column that fits exactly.
    const float width = Rect().GetRect().width;
    const float fit =
        (width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) / (cellSize.x + spacing.x);
    return std::max(1, static_cast<int>(std::floor(fit)));
}

void GridLayoutGroup::CalculateLayout(int axis, float& min, float& preferred, float& flexible) {
    const auto count = static_cast<int>(Children().size());
    flexible = -1.0f;
    if (axis == 0) {
        // Prefers a grid close to square: 5 children ask for 3 columns. The minimum is a single
        // column.
        const int preferredColumns =
            count > 0 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))) : 1;
        min = static_cast<float>(padding.Horizontal()) + cellSize.x;
        preferred = static_cast<float>(padding.Horizontal()) +
                    (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x;
        return;
    }
    // The row count depends on the current width, so the width must be settled before the y axis
    // is calculated. Five children in 3 columns take (5 + 2) / 3 = 2 rows.
    const int columns = ColumnCount();
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    // With no rows the formula would give minus one spacing, hence the floor at 0.
    min = static_cast<float>(padding.Vertical()) +
          std::max(0.0f, (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y);
    preferred = min;
}

void GridLayoutGroup::SetLayout(int axis) {
    auto& children = Children();
    const auto count = static_cast<int>(children.size());
    if (count == 0)
        return;
    const int columns = ColumnCount();
    // Alignment counts the occupied columns alone, so 2 children where 4 columns fit are centred
    // as a pair.
    const int usedColumns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    const int cells = axis == 0 ? usedColumns : rows;
    const float required = cell * static_cast<float>(cells) + gap * static_cast<float>(cells - 1);
    const float start = StartOffset(axis, required);
    for (int i = 0; i < count; ++i) {
        // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1. A last row that is
        // not full starts at the same edge as the others.
        const int index = axis == 0 ? i % columns : i / columns;
        PlaceChild(*children[static_cast<size_t>(i)], axis, start + (cell + gap) * static_cast<float>(index),
                   cell);
    }
}

}  // namespace engine
