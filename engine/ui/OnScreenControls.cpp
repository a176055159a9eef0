/*
 * Turns pointer events into state and callbacks that game code can read, for a joystick, a wheel
 * of buttons, a fire button and a value bar. The joystick and the fire button keep a held flag
 * from pointer down to pointer up, and being disabled ends the hold through the same reset or
 * release. The wheel builds its buttons as child objects, spreads them again after each addition
 * and copies late changes from the shared button infos every LateUpdate. Positions are written as
 * anchored positions, so they reach the transforms at the next layout.
 */
#include "engine/ui/OnScreenControls.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// ----- joystick -----

const std::string& OnScreenJoystick::JoystickName() const {
    return joystickName.empty() ? Name() : joystickName;
}

glm::vec2 OnScreenJoystick::Direction() const {
    glm::vec2 d = input_;
    // With no finger down input_ is zero, so without keyboard axes or an Input module the stick
    // reads as centred.
    if (!held_ && keyboardAxes) {
        if (const Input* input = GetWorld().FindModule<Input>())
            d = {input->GetAxis("Horizontal"), input->GetAxis("Vertical")};
        // Two full axes give (1, 1) with length 1.41; scaling to about (0.71, 0.71) keeps
        // diagonals no faster than straight directions.
        if (glm::length(d) > 1.0f)
            d = glm::normalize(d);
    }
    // The dead zone tests the length of the whole vector and does not rescale what passes: with
    // 0.2, (0.15, 0.15) has length 0.21 and is returned as it is.
    return glm::length(d) < deadZone ? glm::vec2(0.0f) : d;
}

void OnScreenJoystick::SetInput(glm::vec2 input) {
    input_ = input;
    if (RectTransform* h = handle.Get()) {
        const RectTransform* area = RectTransform::Of(Owner());
        const float r =
            area != nullptr ? std::min(area->GetRect().width, area->GetRect().height) * 0.5f : 0.0f;
        // In a 200 by 160 area r is 80, so full right with a handleRange of 0.5 puts the handle at
        // (40, 0). The stored input is not affected by handleRange.
        h->SetAnchoredPosition(input * r * handleRange);
    }
}

void OnScreenJoystick::Follow(const PointerEventData& e) {
    UiSystem* ui = GetWorld().FindModule<UiSystem>();
    const RectTransform* area = RectTransform::Of(Owner());
    glm::vec2 local;
    // When the point cannot be converted, the previous input stays in force.
    if (ui == nullptr || area == nullptr || !ui->ScreenToLocal(*area, e.position, local))
        return;
    const Rect& r = area->GetRect();
    // Local points are measured from the pivot, which need not be the middle, so the centre is
    // worked out from the rectangle.
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const float radius = std::min(r.width, r.height) * 0.5f;
    if (radius <= 0.0f)
        return;
    glm::vec2 v = (local - centre) / radius;
    // A finger beyond the circle keeps its direction at full deflection: 120 units right of centre
    // with radius 80 gives 1.5, cut to 1.
    if (glm::length(v) > 1.0f)
        v = glm::normalize(v);
    SetInput(v);
}

void OnScreenJoystick::OnPointerDown(PointerEventData& e) {
    if (held_)
        return;  // one finger steers; others that land on it are ignored
    held_ = true;
    finger_ = e.pointerId;
    Follow(e);
}

void OnScreenJoystick::OnDrag(PointerEventData& e) {
    if (held_ && e.pointerId == finger_)
        Follow(e);
}

void OnScreenJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != finger_)
        return;
    held_ = false;
    finger_ = -1;
    SetInput(glm::vec2(0.0f));
}

void OnScreenJoystick::OnDisable() {
    held_ = false;
    finger_ = -1;
    // Centres the stick, since a disabled joystick may not hear the finger lift. Further drags of
    // that finger are ignored until a new pointer down.
    SetInput(glm::vec2(0.0f));
}

// ----- radial menu -----

const std::string& RadialMenu::MenuName() const {
    return menuName.empty() ? Name() : menuName;
}

bool RadialMenu::IsEnabled() const {
    return Owner().ActiveInHierarchy() && Enabled();
}

void RadialMenu::Enable() {
    SetEnabled(true);
    Owner().SetActive(true);
}

void RadialMenu::Disable() {
    // Read before hiding, so that closing a wheel that is already hidden does not notify again.
    // Listeners run after the object is inactive and see IsEnabled() as false.
    const bool wasShown = Owner().ActiveSelf();
    Owner().SetActive(false);
    if (wasShown)
        onDisabled.Invoke();
}

// Handles may already be empty if an object was destroyed elsewhere. Indices given out by
// RegisterButton start again from 0 afterwards.
void RadialMenu::Clear() {
    for (ButtonEntry& b : buttons_) {
        if (GameObject* o = b.object.Get())
            GetWorld().Destroy(*o);
    }
    buttons_.clear();
}

// Builds the plate, icon and label, records them and returns the plate's object for the caller to
// attach its click listener. The info must not be null.
GameObject& RadialMenu::MakeButton(const std::shared_ptr<RadialButtonInfo>& info) {
    GameObject& o = Owner().CreateChild("RadialButton" + std::to_string(buttons_.size()));
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta(buttonSize);
    Image& plate = o.AddComponent<Image>();
    if (const Image* look = buttonPlate.Get()) {
        plate.SetSprite(look->GetSprite());
        plate.SetColor(look->Color());
    } else {
        plate.SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    }
    o.AddComponent<Button>();
    GameObject& iconObject = o.CreateChild("Icon");
    RectTransform& ir = iconObject.AddComponent<RectTransform>();
    ir.SetAnchorMin({0.0f, 0.0f});
    ir.SetAnchorMax({1.0f, 1.0f});
    // With anchors on the plate's corners the size delta is relative to the plate: an inset of 8
    // gives -16, so a 96 unit plate holds an 80 unit icon.
    ir.SetSizeDelta(glm::vec2(-2.0f * iconInset));
    Image& icon = iconObject.AddComponent<Image>();
    icon.SetSprite(info->icon);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    GameObject& labelObject = o.CreateChild("Text");
    RectTransform& lr = labelObject.AddComponent<RectTransform>();
    lr.SetAnchorMin({0.0f, 0.0f});
    lr.SetAnchorMax({1.0f, 0.0f});
    lr.SetPivot({0.5f, 0.0f});
    // The label spans the plate's width along its foot; a font size of 18 gives a strip 25.2 high.
    lr.SetSizeDelta({0.0f, labelSize * 1.4f});
    lr.SetAnchoredPosition({0.0f, iconInset * 0.25f});
    Text& label = labelObject.AddComponent<Text>();
    if (!labelFont.empty())
        label.SetFontName(labelFont);
    label.SetFontSize(labelSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetText(info->text);
    label.raycastTarget = false;
    ButtonEntry entry;
    entry.info = info;
    entry.object = &o;
    entry.icon = &icon;
    entry.label = &label;
    buttons_.push_back(entry);
    // The spacing depends on the number of buttons, so one more moves the earlier ones too.
    Arrange();
    return o;
}

void RadialMenu::AddButton(std::shared_ptr<RadialButtonInfo> info,
                           std::function<void(const std::string&)> onKey) {
    GameObject& o = MakeButton(info);
    // The listener shares ownership of the info and reads the key at the click, so a key changed
    // later is the one handed over.
    o.GetComponent<Button>()->onClick.AddListener([info, onKey = std::move(onKey)] {
        if (onKey)
            onKey(info->key);
    });
}

int RadialMenu::RegisterButton(std::shared_ptr<RadialButtonInfo> info, std::function<void(int)> onIndex) {
    // Taken before MakeButton appends the entry, so it equals the new button's place in buttons_.
    const int index = static_cast<int>(buttons_.size());
    GameObject& o = MakeButton(std::move(info));
    o.GetComponent<Button>()->onClick.AddListener([index, onIndex = std::move(onIndex)] {
        if (onIndex)
            onIndex(index);
    });
    return index;
}

void RadialMenu::Arrange() {
    const auto n = static_cast<float>(buttons_.size());
    for (size_t i = 0; i < buttons_.size(); ++i) {
        ButtonEntry& b = buttons_[i];
        // Four buttons get 90, 0, -90 and -180 degrees, which the next step wraps to 90, 0, 270
        // and 180. The raw angle stays above -270, so adding 360 once is enough.
        float angle = 90.0f - 360.0f * static_cast<float>(i) / n;
        angle = std::fmod(angle + 360.0f, 360.0f);
        b.angle = angle;
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        if (GameObject* o = b.object.Get())
            RectTransform::Of(*o)->SetAnchoredPosition(glm::vec2(std::cos(radians), std::sin(radians)) *
                                                       radius);
    }
}

void RadialMenu::OnPointerClick(PointerEventData&) {
    Disable();
}

void RadialMenu::LateUpdate() {
    for (ButtonEntry& b : buttons_) {
        if (Text* label = b.label.Get(); label != nullptr && label->GetText() != b.info->text)
            label->SetText(b.info->text);
        // An icon is filled in only while the button has none; unlike the text, one already shown
        // is not replaced.
        if (Image* icon = b.icon.Get(); icon != nullptr && !icon->GetSprite() && b.info->icon)
            icon->SetSprite(b.info->icon);
    }
}

// ----- fire button -----

void FireButton::SetEnabledControl(bool on) {
    // Done while the control still counts as enabled, so a held press gets its onRelease before
    // the state changes.
    if (!on)
        Release();
    enabledControl_ = on;
    ShowEnabled(on);
}

void FireButton::ShowEnabled(bool on) {
    auto* image = Owner().GetComponent<Image>();
    if (image == nullptr)
        return;
    // The image's own opacity is kept from the first call. Working from the current one would fade
    // it further each time: 0.8 dims to 0.28, and a second disable would give 0.098.
    if (!enabledAlpha_)
        enabledAlpha_ = image->Color().a;
    glm::vec4 colour = image->Color();
    colour.a = on ? *enabledAlpha_ : *enabledAlpha_ * disabledAlpha;
    image->SetColor(colour);
}

void FireButton::Release() {
    if (!held_)
        return;
    // Cleared before the event, so a listener that disables the control does not cause a second
    // release.
    held_ = false;
    onRelease.Invoke();
}

void FireButton::OnPointerDown(PointerEventData&) {
    if (!enabledControl_ || held_)
        return;
    held_ = true;
    onPress.Invoke();
}

void FireButton::OnPointerUp(PointerEventData&) {
    Release();
}

void FireButton::OnDisable() {
    Release();
}

// ----- bar -----

void ValueBar::SetValues(float current, float maximum) {
    current_ = current;
    maximum_ = maximum;
    // 30 of 120 fills 0.25. The check on the maximum avoids dividing by zero, while Current() and
    // Maximum() return the values as given.
    if (Image* image = fill.Get())
        image->SetFillAmount(maximum > 0.0f ? current / maximum : 0.0f);
}

}  // namespace engine
