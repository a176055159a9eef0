// Bounds are compared in the viewport's own space. Content moves by its anchored position,
// re-placed at once inside its parent so that bounds read right within the same frame.

#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Eases an over-pull so the content lags further behind the finger the further it goes, nearing
// viewSize without reaching it. In a view of 400, a pull of 100 gives (1 - 1 / 1.1375) * 400,
// about 48.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring step towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps a zero smoothTime from dividing by zero in omega.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). It falls towards 0 as x grows, so one long frame lands near the target
    // instead of blowing up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get())
        return v;
    return RectTransform::Of(Owner());
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    const RectTransform* v = View();
    if (v == nullptr)
        return {};
    const Rect& r = v->GetRect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// Boxes all four corners in the view's space, so scaled or rotated content is still covered whole.
ScrollRect::Box ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (c == nullptr || v == nullptr)
        return {};
    const glm::mat4 toView = v->GetTransform().WorldToLocalMatrix() * c->GetTransform().LocalToWorldMatrix();
    const Rect& r = c->GetRect();
    Box b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    const glm::vec2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (const glm::vec2& p : corners) {
        const glm::vec2 q(toView * glm::vec4(p, 0.0f, 1.0f));
        b.min = glm::min(b.min, q);
        b.max = glm::max(b.max, q);
    }
    // Content smaller than the view is treated as filling it, kept at its pivot's side.
    const Box view = ViewBounds();
    // Content 100 high in a view 400 high has an excess of 300: with pivot y 1 the box grows 300
    // downwards and keeps its top, with 0.5 it grows 150 each way.
    const glm::vec2 excess = (view.max - view.min) - (b.max - b.min);
    const glm::vec2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            b.min[axis] -= excess[axis] * pivot[axis];
            b.max[axis] += excess[axis] * (1.0f - pivot[axis]);
        }
    }
    return b;
}

// Returns the correction that would bring the content back to its ends after a further move by
// delta. For a view of 0..400 and content of -600..400, a move of -50 leaves the top at 350, so
// offset.y is 50.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted)
        return offset;
    const Box view = ViewBounds();
    Box b = ContentBounds();
    b.min += delta;
    b.max += delta;
    // ContentBounds is at least as large as the view, so at most one end of an axis can fall
    // short. A locked axis gets no correction.
    if (horizontal) {
        if (b.min.x > view.min.x)
            offset.x = view.min.x - b.min.x;
        else if (b.max.x < view.max.x)
            offset.x = view.max.x - b.max.x;
    }
    if (vertical) {
        if (b.max.y < view.max.y)
            offset.y = view.max.y - b.max.y;
        else if (b.min.y > view.min.y)
            offset.y = view.min.y - b.min.y;
    }
    return offset;
}

void ScrollRect::MoveContent(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    glm::vec2 p = c->AnchoredPosition();
    if (horizontal)
        p.x = position.x;
    if (vertical)
        p.y = position.y;
    if (p == c->AnchoredPosition())
        return;
    c->SetAnchoredPosition(p);
    // Both axes are placed now because LateUpdate measures the bounds again for the scroll bar
    // straight after a move.
    c->Reapply(0);
    c->Reapply(1);
}

bool ScrollRect::LocalPoint(const PointerEventData& e, glm::vec2& out) const {
    UiSystem* ui = GetWorld().FindModule<UiSystem>();
    const RectTransform* v = View();
    return ui != nullptr && v != nullptr && ui->ScreenToLocal(*v, e.position, out);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // From where the finger landed, so the content keeps under it over the drag threshold too.
    PointerEventData start = e;
    start.position = e.pressPosition;
    if (content.Get() == nullptr || !LocalPoint(start, pointerStart_))
        return;
    contentStart_ = content->AnchoredPosition();
    previous_ = contentStart_;
    velocity_ = glm::vec2(0.0f);
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    glm::vec2 local;
    if (!dragging_ || content.Get() == nullptr || !LocalPoint(e, local))
        return;
    // Measured from the start of the drag, not from the last event, so the rubber easing is not
    // applied on top of its own earlier result.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    // Offset reads the bounds at the present place, so it is given the step from there.
    const glm::vec2 offset = Offset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Box view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            // The offset has just put the content at its end; this lets it past again by the eased
            // part of the pull.
            if (offset[axis] != 0.0f)
                position[axis] -= RubberDelta(offset[axis], view.max[axis] - view.min[axis]);
        }
    }
    MoveContent(position);
}

// velocity_ is kept, for LateUpdate to carry on as a glide or feed to the spring.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    glm::vec2 delta = e.scrollDelta * scrollSensitivity;
    if (!horizontal)
        delta.x = 0.0f;
    // The wheel pulls content down into view: a turn away from the player shows what is above.
    glm::vec2 position = c->AnchoredPosition() - glm::vec2(-delta.x, delta.y);
    if (movementType == MovementType::Clamped)
        position += Offset(position - c->AnchoredPosition());
    MoveContent(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    const float dt = GetWorld().GetClock().UnscaledDeltaTime();
    const glm::vec2 offset = Offset(glm::vec2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // The target is the present position plus the correction still left, so the spring
                // also follows content or a view that changes size.
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.0f)
                    speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowing independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.0f)
                    velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += Offset(position - c->AnchoredPosition());
        }
        MoveContent(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const glm::vec2 now = c->AnchoredPosition();
        const glm::vec2 frameVelocity = (now - previous_) / dt;
        // Closes a sixth of the gap at 60 frames per second, so one jerky frame does not set the
        // glide and holding still before release lets it die down. The cap stops frames over 0.1
        // seconds from overshooting.
        velocity_ += (frameVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    previous_ = c->AnchoredPosition();
    SyncScrollbar();
}

// With a view of 0..400, content at -600..400 hides 600 and gives 600 / 600 = 1; at 0..1000 it
// gives 0.
float ScrollRect::VerticalNormalizedPosition() {
    const Box view = ViewBounds();
    const Box b = ContentBounds();
    const float hidden = (b.max.y - b.min.y) - (view.max.y - view.min.y);
    if (hidden <= 0.0f)
        return b.min.y > view.min.y ? 1.0f : 0.0f;
    return (view.min.y - b.min.y) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    const Box view = ViewBounds();
    const Box b = ContentBounds();
    const float hidden = (b.max.y - b.min.y) - (view.max.y - view.min.y);
    // The inverse of VerticalNormalizedPosition: 0 sets the bottom edges level, 1 puts the
    // content's bottom lower by the hidden height.
    const float wantedMin = view.min.y - std::clamp(position, 0.0f, 1.0f) * hidden;
    glm::vec2 p = c->AnchoredPosition();
    p.y += wantedMin - b.min.y;
    MoveContent(p);
    // A glide left running would carry the content off the place just set.
    velocity_.y = 0.0f;
}

void ScrollRect::OnDestroy() {
    // The bar may outlive the view; it must not call back into it.
    if (Scrollbar* bar = listenedBar_.Get())
        bar->onValueChanged.RemoveListener(scrollbarListener_);
}

void ScrollRect::SyncScrollbar() {
    Scrollbar* bar = verticalScrollbar.Get();
    // The public handle can be reassigned at any time, so it is compared on each sync and the
    // listener moved from the old bar to the new.
    if (!(listenedBar_ == bar)) {
        if (Scrollbar* old = listenedBar_.Get())
            old->onValueChanged.RemoveListener(scrollbarListener_);
        listenedBar_ = bar;
        if (bar != nullptr)
            scrollbarListener_ =
                bar->onValueChanged.AddListener([this](float v) { SetVerticalNormalizedPosition(v); });
    }
    if (bar == nullptr)
        return;
    const Box view = ViewBounds();
    const Box b = ContentBounds();
    const float contentHeight = b.max.y - b.min.y;
    const float viewHeight = view.max.y - view.min.y;
    if (verticalScrollbarVisibility == ScrollbarVisibility::AutoHide) {
        // The small margin keeps rounding in the bounds from showing the bar for content that just
        // fits.
        const bool needed = contentHeight > viewHeight + 0.01f;
        if (bar->Owner().ActiveSelf() != needed)
            bar->Owner().SetActive(needed);
    }
    bar->SetSize(contentHeight > 0.0f ? std::clamp(viewHeight / contentHeight, 0.0f, 1.0f) : 1.0f);
    // Notifying would run the listener, whose SetVerticalNormalizedPosition zeroes velocity_.y and
    // would end a glide on its first frame.
    bar->SetValueWithoutNotify(VerticalNormalizedPosition());
}

}  // namespace engine
