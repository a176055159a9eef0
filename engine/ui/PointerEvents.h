#pragma once
// What the event system tells interface components about a pointer (a finger or the mouse),
// and the handler interfaces a component implements to hear it. The event system sends each
// kind to the first component up the hierarchy from the element hit that handles it.

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    /// Screen pixels, bottom-left origin.
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    /// Wheel movement (scroll events only).
    glm::vec2 scrollDelta{0.0f};
    /// What the pointer went down on, and what it is over now (may be null).
    GameObject* pressed = nullptr;
    GameObject* hovered = nullptr;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Down and up on the same element, with no drag taken over by another in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
/// Drags begin once the pointer has moved DragThreshold pixels from where it went down.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) {}
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData& e) {}
    /// Pixels of movement before a drag begins; 0 starts it as the pointer goes down.
    [[nodiscard]] virtual float DragThreshold() const { return 10.0f; }
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
