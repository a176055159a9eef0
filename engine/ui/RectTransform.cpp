/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle around the pivot and a
 * local position on the Transform. ApplyAnchors does this one axis at a time and remembers the
 * parent's rectangle, so Reapply can repeat it after a size change. written_ records the position
 * last put on the transform; AdoptTransformMove compares against it to find moves made by other
 * code.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // In a parent 400 wide with anchors 0 and 1, a size of 300 needs a delta of -100. The
    // rectangle itself changes when the anchors are next applied.
    const float between = parentSize_[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    sizeDelta_[axis] = size - between;
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const Transform& t = GetTransform();
    const Rect& r = rect_;
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

bool RectTransform::Contains(glm::vec2 p) const {
    return p.x >= rect_.x && p.x <= rect_.x + rect_.width && p.y >= rect_.y && p.y <= rect_.y + rect_.height;
}

void RectTransform::SetLocalPosition(const glm::vec3& p) {
    Transform& t = GetTransform();
    const glm::vec3 old = t.LocalPosition();
    t.SetLocalPosition(p);
    anchoredPosition_ += glm::vec2(p) - glm::vec2(old);
    // Marks the move as known, or the next AdoptTransformMove would add it a second time.
    written_ = glm::vec2(p);
}

void RectTransform::ForceRebuildLayoutImmediate() {
    LayoutRebuilder::Rebuild(*this);
}

RectTransform* RectTransform::Of(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* r = Of(object))
        return *r;
    return object.AddComponent<RectTransform>();
}

void RectTransform::AdoptTransformMove() {
    const glm::vec2 now(GetTransform().LocalPosition());
    // Before the first layout written_ holds no real position to compare with. Afterwards, a move
    // from the written (10, 0) to (25, 0) adds 15 to the anchored x.
    if (laidOut_ && now != written_) {
        anchoredPosition_ += now - written_;
        written_ = now;
    }
}

void RectTransform::Reapply(int axis) {
    if (hasParentRect_) {
        ApplyAnchors(axis, parentMin_[axis], parentSize_[axis]);
        return;
    }
    const float size = sizeDelta_[axis];
    if (axis == 0) {
        rect_.x = -pivot_.x * size;
        rect_.width = size;
    } else {
        rect_.y = -pivot_.y * size;
        rect_.height = size;
    }
}

// For a parent from -200 with size 400 and anchors 0.25 and 0.75, lo is -100 and hi is 100. A
// delta of 20 gives size 220, and with pivot 0.5 and anchored position 5 the local position is 5.
void RectTransform::ApplyAnchors(int axis, float parentMin, float parentSize) {
    parentSize_[axis] = parentSize;
    parentMin_[axis] = parentMin;
    hasParentRect_ = true;
    const float lo = parentMin + anchorMin_[axis] * parentSize;
    const float hi = parentMin + anchorMax_[axis] * parentSize;
    const float size = (hi - lo) + sizeDelta_[axis];
    const float position = lo + (hi - lo) * pivot_[axis] + anchoredPosition_[axis];
    if (axis == 0) {
        rect_.x = -pivot_.x * size;
        rect_.width = size;
    } else {
        rect_.y = -pivot_.y * size;
        rect_.height = size;
    }
    Transform& t = GetTransform();
    glm::vec3 p = t.LocalPosition();
    p[axis] = position;
    t.SetLocalPosition(p);
    written_[axis] = position;
    laidOut_ = true;
}

void RectTransform::SetRootSize(glm::vec2 size) {
    sizeDelta_ = size;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    parentSize_ = size;
    // Makes Reapply size the element from sizeDelta_ alone and leave its position as it is.
    hasParentRect_ = false;
    laidOut_ = true;
    written_ = glm::vec2(GetTransform().LocalPosition());
}

}  // namespace engine
