/*
 * Writes health, shield, points and money into display parts found by name on each call. Bars go
 * through UpdateNamedBar, which leaves inactive parts alone, while texts go through ShowText,
 * which activates the part first.
 */
#include "ui/hud/HealthBar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Text.h"
#include "ui/hud/DescendantSearch.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace tarnwell::ui {

void HealthBar::SetActive(bool activeStatus) {
    if (engine::GameObject* canvas = FirstDescendantNamed(Owner(), kCanvasPart))
        canvas->SetActive(activeStatus);
}

void HealthBar::UpdateBar(float current, float maximum) {
    UpdateNamedBar(kHealthPart, current, maximum);
}

void HealthBar::UpdateShield(float current, float maximum) {
    UpdateNamedBar(kShieldPart, current, maximum);
}

void HealthBar::UpdateNamedBar(const char* part, float current, float maximum) {
    engine::GameObject* found = FirstDescendantNamed(Owner(), part);
    // Tests the part's own flag only, so a bar under a hidden canvas still takes new values and is
    // current when the canvas shows again.
    if (found == nullptr || !found->ActiveSelf())
        return;
    if (auto* bar = found->GetComponentInChildren<engine::ValueBar>(true))
        bar->SetValues(current, maximum);
}

void HealthBar::UpdatePoints(int points) {
    // Negative points are raised to zero: -5 shows as "0".
    ShowText(kPointsPart, fmt::format("{0}", std::max(points, 0)));
}

void HealthBar::UpdateMoney(float money) {
    ShowText(kWalletPart, FormatMoney(money));
}

// The g format drops trailing zeros and turns to exponent form from ten million on: 1500.75 gives
// "1500.75", 12345678 gives "1.234568e+07".
std::string HealthBar::FormatMoney(float money) {
    // Seven significant digits, as a single-precision amount holds; no group separators.
    return fmt::format("{0:.7g}", std::max(money, 0.0f));
}

void HealthBar::ShowText(const char* part, std::string text) {
    engine::GameObject* found = FirstDescendantNamed(Owner(), part);
    if (found == nullptr)
        return;
    found->SetActive(true);
    if (auto* label = found->GetComponentInChildren<engine::Text>(true))
        label->SetText(std::move(text));
}

}  // namespace tarnwell::ui
