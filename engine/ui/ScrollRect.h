#pragma once
// A view that scrolls its content rectangle inside a viewport by drag and wheel. Elastic
// movement lets the content be pulled past its ends and springs it back; inertia lets it glide
// on after a drag, slowing by `decelerationRate` per second. A vertical scroll bar follows the
// position (and moves it), hidden while the content fits when set to auto-hide.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };
enum class ScrollbarVisibility { Permanent, AutoHide };

class ScrollRect final : public Component, public IDragHandler, public IScrollHandler {
public:
    Handle<RectTransform> content;
    /// Defaults to the scroll view's own rectangle.
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring takes to bring over-pulled content back.
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Layout units per wheel step.
    float scrollSensitivity = 1.0f;
    Handle<Scrollbar> verticalScrollbar;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;

    /// 0 bottom, 1 top of the content in view.
    [[nodiscard]] float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);
    [[nodiscard]] glm::vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Box {
        glm::vec2 min{0.0f}, max{0.0f};
    };
    [[nodiscard]] RectTransform* View() const;
    Box ViewBounds() const;
    Box ContentBounds() const;
    glm::vec2 Offset(glm::vec2 delta) const;
    void MoveContent(glm::vec2 anchoredPosition);
    void SyncScrollbar();
    bool LocalPoint(const PointerEventData& e, glm::vec2& out) const;

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previous_{0.0f};
    int scrollbarListener_ = 0;
    Handle<Scrollbar> listenedBar_;
};

}  // namespace engine
