/*
 * Passes clicks on to the listeners of an active, interactable button, and manages EventTrigger's
 * listener lists, one for each event kind.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

int EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> call) {
    return events_[static_cast<int>(type)].AddListener(std::move(call));
}

void EventTrigger::RemoveAllListeners() {
    for (auto& e : events_) e.RemoveAllListeners();
}

}  // namespace engine
