#pragma once
// The health bar of one character or breakable object, as the actors and the level run see it:
// shown while the object is an active target, its health and shield against their maxima. The
// interface subsystem implements it beside IScoreDisplay on the same component.

namespace tarnwell::core {

class IHealthDisplay {
public:
    virtual ~IHealthDisplay() = default;
    /// Shows or hides the object's heads-up canvas.
    virtual void SetActive(bool activeStatus) = 0;
    /// Nothing happens while the health part of the display is hidden or missing.
    virtual void UpdateBar(float current, float maximum) = 0;
    /// Nothing happens while the shield part of the display is hidden or missing.
    virtual void UpdateShield(float current, float maximum) = 0;
};

}  // namespace tarnwell::core
