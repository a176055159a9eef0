#pragma once
// The heads-up readouts of one character or breakable object: its health and shield bars, and
// for the player its points and money. It keeps nothing: on every call it looks its parts up by
// name among its object's descendants (hierarchy order, inactive ones included, the first whose
// name contains the part's name): "PlayerHud.UICanvas" (the whole display), "Health" and
// "Shield" (each with a bar control below it), "Points" and "Wallet" (each with a text below).
//
// A bar changes only while its part is active; a missing part or bar control is skipped.
// Points and money show as whole, non-negative numbers; showing them activates their part.

#include "core/contracts/ui/IHealthDisplay.h"
#include "core/contracts/ui/IScoreDisplay.h"
#include "engine/scene/Component.h"

#include <string>

namespace tarnwell::ui {

class HealthBar final : public engine::Component, public core::IHealthDisplay, public core::IScoreDisplay {
public:
    static constexpr const char* kCanvasPart = "PlayerHud.UICanvas";
    static constexpr const char* kHealthPart = "Health";
    static constexpr const char* kShieldPart = "Shield";
    static constexpr const char* kPointsPart = "Points";
    static constexpr const char* kWalletPart = "Wallet";

    void SetActive(bool activeStatus) override;
    void UpdateBar(float current, float maximum) override;
    void UpdateShield(float current, float maximum) override;
    void UpdatePoints(int points) override;
    /// "1500" for 1500, "12.5" for 12.5; negative amounts show as "0".
    void UpdateMoney(float money) override;

    /// The money as the display writes it.
    [[nodiscard]] static std::string FormatMoney(float money);

private:
    void UpdateNamedBar(const char* part, float current, float maximum);
    void ShowText(const char* part, std::string text);
};

}  // namespace tarnwell::ui
