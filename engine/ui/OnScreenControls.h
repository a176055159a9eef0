#pragma once
// On-screen controls read by the game: the joystick, the radial menu (item wheel) and the fire
// button. Each is an interface component fed by the event system's pointers.

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A stick whose handle a finger drags within its element's circle. A touch that starts in
/// its area takes it; each axis reads -1..1 and returns to 0 when the finger lifts. While no
/// finger holds it, it reads the keyboard axes "Horizontal" and "Vertical" (desktop).
class OnScreenJoystick final : public Component,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IDragHandler {
public:
    /// The name the game reads it by; empty: its object's name.
    std::string joystickName;
    /// The handle moved with the finger (a child of the joystick), or none.
    Handle<RectTransform> handle;
    /// How far the handle travels, in fractions of the area's radius.
    float handleRange = 1.0f;
    /// Axes below this length read 0.
    float deadZone = 0.0f;
    bool keyboardAxes = true;

    [[nodiscard]] const std::string& JoystickName() const;
    [[nodiscard]] float Horizontal() const { return Direction().x; }
    [[nodiscard]] float Vertical() const { return Direction().y; }
    /// The stick's direction, length at most 1.
    [[nodiscard]] glm::vec2 Direction() const;
    [[nodiscard]] bool IsHeld() const { return held_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    [[nodiscard]] float DragThreshold() const override { return 0.0f; }
    void OnDisable() override;

private:
    void Follow(const PointerEventData& e);
    void SetInput(glm::vec2 input);
    glm::vec2 input_{0.0f};
    bool held_ = false;
    int finger_ = -1;
};

/// What a wheel button shows: its icon, its key (handed to the key callback), a name and a
/// short text under the icon. Shared with the wheel, so a text set later shows on the button.
struct RadialButtonInfo {
    std::optional<Sprite> icon;
    std::string key;
    std::string name;
    std::string text;
};

/// A wheel of buttons around its element's centre, found by name. Disabling hides it and
/// notifies `onDisabled`; a click on the wheel outside its buttons closes it the same way.
/// Buttons go round clockwise from the top; a button's angle is measured in degrees
/// counter-clockwise from the right (the top one is at 90). Each button is a plate (the look of
/// `buttonPlate` when the template gives one) with its icon ("Icon") and, along its foot, its
/// text ("Text").
class RadialMenu final : public Component, public IPointerClickHandler {
public:
    struct ButtonEntry {
        std::shared_ptr<RadialButtonInfo> info;
        Handle<GameObject> object;
        Handle<Image> icon;
        Handle<Text> label;
        float angle = 0.0f;
    };

    /// The wheel's name; empty: its object's name.
    std::string menuName;
    /// Distance of the buttons from the centre, in layout units.
    float radius = 150.0f;
    glm::vec2 buttonSize{96.0f, 96.0f};
    /// An image whose picture and colour every button's plate copies; none: a clear plate.
    Handle<Image> buttonPlate;
    /// The icon's inset from the plate's edges, in layout units.
    float iconInset = 0.0f;
    /// The label's font (empty: the default one) and size.
    std::string labelFont;
    float labelSize = 18.0f;
    UiEvent<> onDisabled;

    [[nodiscard]] const std::string& MenuName() const;
    void Enable();
    void Disable();
    [[nodiscard]] bool IsEnabled() const;

    /// Removes every button.
    void Clear();
    /// Adds a button that calls `onKey` with the button's key when chosen.
    void AddButton(std::shared_ptr<RadialButtonInfo> info, std::function<void(const std::string&)> onKey);
    /// Adds a button at the next free position that calls `onIndex` with its index when chosen.
    int RegisterButton(std::shared_ptr<RadialButtonInfo> info, std::function<void(int)> onIndex);
    /// The buttons in order, with their angles.
    [[nodiscard]] const std::vector<ButtonEntry>& Buttons() const { return buttons_; }

    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;

private:
    GameObject& MakeButton(const std::shared_ptr<RadialButtonInfo>& info);
    void Arrange();
    std::vector<ButtonEntry> buttons_;
};

/// A hold-to-fire button: press and release events while enabled.
class FireButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    UiEvent<> onPress;
    UiEvent<> onRelease;

    [[nodiscard]] bool IsEnabledControl() const { return enabledControl_; }
    /// Disabling while held releases it first.
    void SetEnabledControl(bool on);
    [[nodiscard]] bool IsHeld() const { return held_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

    /// How opaque the button's image is drawn while the control is disabled, as a share of its
    /// own opacity: a player sees at once that there is nothing to fire.
    float disabledAlpha = 0.35f;

private:
    void Release();
    void ShowEnabled(bool on);
    std::optional<float> enabledAlpha_;
    bool enabledControl_ = true;
    bool held_ = false;
};

/// A bar that shows a current value over a maximum by the fill of its fill image.
class ValueBar final : public Component {
public:
    Handle<Image> fill;

    /// A maximum of 0 or less shows an empty bar; the fill is held within 0..1.
    void SetValues(float current, float maximum);
    [[nodiscard]] float Current() const { return current_; }
    [[nodiscard]] float Maximum() const { return maximum_; }

private:
    float current_ = 0.0f;
    float maximum_ = 0.0f;
};

}  // namespace engine
