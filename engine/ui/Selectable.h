#pragma once
// The base of controls the player presses: an interactable switch (also off when a canvas
// group above says so) and a colour tint of its target graphic by state, faded over
// `fadeDuration` seconds of real time.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

namespace engine {

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    [[nodiscard]] bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Interactable, and every canvas group above allows interaction.
    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    /// The graphic tinted; defaults to the one on the control's own object.
    [[nodiscard]] Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }

    [[nodiscard]] SelectionState State() const;
    /// The tint of the state (its colour times the multiplier).
    [[nodiscard]] glm::vec4 StateColor(SelectionState state) const;
    [[nodiscard]] bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnEnable() override;
    void Update() override;

private:
    bool interactable_ = true;
    ColorBlock colors_;
    Handle<Graphic> target_;
    bool pressed_ = false;
    bool hovered_ = false;
    bool snap_ = true;
    glm::vec4 from_{1.0f};
    glm::vec4 to_{1.0f};
    float fade_ = 1.0f;
};

}  // namespace engine
