/*
 * Turns pointer positions into values for sliders and scroll bars, and values into anchors for
 * their rectangles. A press or drag becomes a 0..1 fraction of the control's own rectangle, then a
 * value passed to SetValue, which stores it, moves the visuals and notifies listeners last. The
 * variants without notify let code that mirrors a value update the control without being called
 * back.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Returns false and leaves out unset when the point cannot be mapped or the rectangle has no size
// on this axis.
bool PointerFraction(const Component& c, const PointerEventData& e, int axis, float& out) {
    UiSystem* ui = c.GetWorld().FindModule<UiSystem>();
    const RectTransform* rt = RectTransform::Of(c.Owner());
    glm::vec2 local;
    if (ui == nullptr || rt == nullptr || !ui->ScreenToLocal(*rt, e.position, local))
        return false;
    const Rect& r = rt->GetRect();
    const float lo = axis == 0 ? r.x : r.y;
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f)
        return false;
    out = std::clamp((local[axis] - lo) / size, 0.0f, 1.0f);
    return true;
}

void SetAxisAnchors(RectTransform& rt, int axis, float lo, float hi) {
    glm::vec2 amin = rt.AnchorMin(), amax = rt.AnchorMax();
    amin[axis] = lo;
    amax[axis] = hi;
    rt.SetAnchorMin(amin);
    rt.SetAnchorMax(amax);
}

}  // namespace

// Accepts a range given in reverse, which std::clamp alone does not allow, and turns NaN into the
// lower bound.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    const float v = Clamp(value);
    // An unchanged value ends here, so a listener that sets the same value again does not loop.
    if (v == value_)
        return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get())
        SetAxisAnchors(*fill, 0, 0.0f, n);
    if (RectTransform* handle = handleRect.Get())
        SetAxisAnchors(*handle, 0, n, n);
}

void Slider::SetFromPointer(const PointerEventData& e) {
    float f;
    // With a range of 10..30, a fraction of 0.25 gives 15.
    if (IsInteractable() && PointerFraction(*this, e, 0, f))
        SetValue(minValue + (maxValue - minValue) * f);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    SetFromPointer(e);
}

void Scrollbar::SetValue(float value) {
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (v == value_)
        return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    size_ = std::isnan(size) ? 0.0f : std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (RectTransform* handle = handleRect.Get()) {
        // The handle slides over what its size leaves free: value 0.5 and size 0.2 span 0.4 to
        // 0.6, value 1 spans 0.8 to 1.
        const float lo = value_ * (1.0f - size_);
        SetAxisAnchors(*handle, 1, lo, lo + size_);
    }
}

void Scrollbar::SetFromPointer(const PointerEventData& e) {
    float f;
    if (!IsInteractable() || !PointerFraction(*this, e, 1, f))
        return;
    // The pointer holds the handle by its middle.
    const float travel = 1.0f - size_;
    // Undoes the mapping in UpdateVisuals: at size 0.2 a pointer at 0.5 gives (0.5 - 0.1) / 0.8 =
    // 0.5. Near the ends the result leaves 0..1 and SetValue clamps it. A handle filling the track
    // has no travel, hence 0.
    SetValue(travel > 0.0f ? (f - size_ * 0.5f) / travel : 0.0f);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    SetFromPointer(e);
}

}  // namespace engine
