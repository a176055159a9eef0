#pragma once
// Sliders and scroll bars. A slider picks a value between a minimum and a maximum, left to
// right, where the pointer presses or drags it; its fill rectangle grows to the value and its
// handle follows. A scroll bar's handle covers `size` of its track (bottom to top) at `value`.

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Slider final : public Selectable, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    [[nodiscard]] float Value() const { return value_; }
    /// Clamped to the range (and rounded with whole numbers); notifies when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0 at the minimum, 1 at the maximum.
    [[nodiscard]] float NormalizedValue() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    [[nodiscard]] float DragThreshold() const override { return 0.0f; }
    void LateUpdate() override { UpdateVisuals(); }
    void UpdateVisuals();

private:
    void SetFromPointer(const PointerEventData& e);
    float Clamp(float v) const;
    float value_ = 0.0f;
};

class Scrollbar final : public Selectable, public IDragHandler {
public:
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    [[nodiscard]] float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The handle's share of the track, 0..1.
    [[nodiscard]] float Size() const { return size_; }
    void SetSize(float size);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    [[nodiscard]] float DragThreshold() const override { return 0.0f; }
    void LateUpdate() override { UpdateVisuals(); }
    void UpdateVisuals();

private:
    void SetFromPointer(const PointerEventData& e);
    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace engine
