#pragma once
// The rectangle of an interface element, placed in its parent's rectangle by anchors.
//
// Anchor min/max are fractions of the parent's rectangle (0 left/bottom, 1 right/top); the
// pivot is a fraction of this rectangle; the anchored position is the pivot's offset from the
// point the anchors give, and the size delta is how much larger the rectangle is than the
// space between the anchors. Units are layout units of the canvas (before its scale).
//
// The object's Transform carries the result: layout writes its local position (x, y) from
// these values. Code that moves the transform itself (a tween, SetLocalPosition) is not
// lost: the next layout reads the move back into the anchored position.

#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {

class RectTransform final : public Component {
public:
    [[nodiscard]] glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    [[nodiscard]] glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    [[nodiscard]] glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v) { pivot_ = v; }
    [[nodiscard]] glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    [[nodiscard]] glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; }
    /// The lower-left corner's offset from the lower-left anchor.
    [[nodiscard]] glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void SetOffsetMin(glm::vec2 v);
    /// The upper-right corner's offset from the upper-right anchor.
    [[nodiscard]] glm::vec2 OffsetMax() const {
        return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
    }
    void SetOffsetMax(glm::vec2 v);
    /// Sets the size along `axis` (0 x, 1 y) from the current anchors and the last parent size.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle as of the last layout, in the element's own space: the pivot is at (0, 0).
    [[nodiscard]] const Rect& GetRect() const { return rect_; }
    [[nodiscard]] glm::vec2 Size() const { return {rect_.width, rect_.height}; }
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<glm::vec3, 4> WorldCorners() const;
    /// A point of the element's plane in its own space (pivot at the origin).
    [[nodiscard]] bool Contains(glm::vec2 localPoint) const;

    /// Moves the element's transform and keeps the anchored position in step at once.
    void SetLocalPosition(const glm::vec3& p);

    /// Lays out this element and everything below it now, inside its parent's last rectangle.
    void ForceRebuildLayoutImmediate();

    /// The rectangle of an object, or null.
    static RectTransform* Of(const GameObject& object);
    /// The object's rectangle, added when it has none.
    static RectTransform& Ensure(GameObject& object);

    // ----- layout, for the layout pass -----
    /// Computes the rectangle along `axis` from the anchors inside `parentSize` (pivot-relative
    /// parent rectangle starting at `parentMin`), and writes the transform's position.
    void ApplyAnchors(int axis, float parentMin, float parentSize);
    /// Reads a move of the transform made since the last layout into the anchored position.
    void AdoptTransformMove();
    /// Sizes a root element directly (canvases).
    void SetRootSize(glm::vec2 size);
    /// ApplyAnchors again inside the same parent rectangle (after a fitter changed the size).
    void Reapply(int axis);
    [[nodiscard]] glm::vec2 LastParentSize() const { return parentSize_; }

    // Layout sizes of the last pass, per axis: minimum, preferred, flexible.
    std::array<float, 2> minSize{0.0f, 0.0f};
    std::array<float, 2> preferredSize{0.0f, 0.0f};
    std::array<float, 2> flexibleSize{0.0f, 0.0f};

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    glm::vec2 parentSize_{0.0f};
    glm::vec2 parentMin_{0.0f};
    bool hasParentRect_ = false;
    glm::vec2 written_{0.0f};  // the local position layout last wrote
    bool laidOut_ = false;
};

}  // namespace engine
