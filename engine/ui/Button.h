/*
 * Turns pointer events into listener calls in two ways. Button raises one event without arguments,
 * after its handler has checked that the control is active and interactable. EventTrigger keeps a
 * separate list for each event kind and passes the event data to that list's listeners through one
 * shared function, without such a check.
 */
#pragma once
// A pressable control: a click (down and up on it) while interactable invokes `onClick`.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

/// Callbacks for pointer events on its element, by kind.
enum class EventTriggerType { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit };

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler {
public:
    int AddListener(EventTriggerType type, std::function<void(PointerEventData&)> call);
    void RemoveAllListeners();

    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }

private:
    void Fire(EventTriggerType type, PointerEventData& e) { events_[static_cast<int>(type)].Invoke(e); }
    // One slot per EventTriggerType value, indexed by its number, so PointerExit uses slot 4. A
    // new kind needs a larger array as well.
    UiEvent<PointerEventData&> events_[5];
};

}  // namespace engine
