#pragma once
// What the level run shows on the player's health bar: the points and the money.

namespace tarnwell::core {

class IScoreDisplay {
public:
    virtual ~IScoreDisplay() = default;
    virtual void UpdatePoints(int points) = 0;
    virtual void UpdateMoney(float money) = 0;
};

}  // namespace tarnwell::core
