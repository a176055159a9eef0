/*
 * Tracks pointer presses and hovering on a control and tints its graphic to match. The pointer
 * handlers just set flags; Update derives the state from them on each call, so a change in a
 * canvas group or in the UI selection shows without any notification. When the wanted colour
 * changes, a new fade starts towards it.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable_)
        return false;
    // The walk starts at the control's own object. A group's own switch is tested before
    // ignoreParentGroups, so a group that cuts off its parents can still block.
    for (const GameObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (g == nullptr || !g->Enabled())
            continue;
        if (!g->interactable)
            return false;
        if (g->ignoreParentGroups)
            break;
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = target_.Get())
        return g;
    return Owner().GetComponent<Graphic>();
}

// The order of the tests is the priority: a pressed control that is also hovered shows as Pressed,
// and a disabled one hides both.
SelectionState Selectable::State() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pressed_)
        return SelectionState::Pressed;
    if (hovered_)
        return SelectionState::Highlighted;
    const UiSystem* ui = GetWorld().FindModule<UiSystem>();
    if (ui != nullptr && ui->Selected() == &Owner())
        return SelectionState::Selected;
    return SelectionState::Normal;
}

glm::vec4 Selectable::StateColor(SelectionState state) const {
    glm::vec4 c = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
    }
    return c * colors_.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        pressed_ = true;
    }
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
}

void Selectable::OnEnable() {
    pressed_ = hovered_ = false;
    // Makes the next Update take the colour at once, without a fade from the tint held before.
    snap_ = true;
}

void Selectable::Update() {
    Graphic* g = TargetGraphic();
    if (g == nullptr)
        return;
    const glm::vec4 wanted = StateColor(State());
    if (snap_) {
        snap_ = false;
        from_ = to_ = wanted;
        fade_ = 1.0f;
    } else if (wanted != to_) {
        // Starting from the tint on screen keeps a change in mid-fade from jumping.
        from_ = g->Tint();
        to_ = wanted;
        fade_ = 0.0f;
    }
    if (fade_ < 1.0f) {
        const float step = colors_.fadeDuration > 0.0f
                               ? GetWorld().GetClock().UnscaledDeltaTime() / colors_.fadeDuration
                               : 1.0f;
        fade_ = std::min(1.0f, fade_ + step);
    }
    g->SetTint(from_ + (to_ - from_) * fade_);
}

}  // namespace engine
