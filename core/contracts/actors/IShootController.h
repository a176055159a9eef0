#pragma once
// Automatic aiming and firing of an armed character: finds a target in front of it within the
// wielded weapon's range, aims at it and fires the weapon.

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

class IShootController {
public:
    virtual ~IShootController() = default;

    /// The chosen target's scene object (aiming at it and raising TargetAcquired), or null.
    virtual engine::GameObject* FindTarget() = 0;
    /// Executes the wielded weapon's "Trigger" command when it is ready to fire.
    virtual void Shoot() = 0;
    /// Binds the controller to its character; called once after it is parented under it.
    virtual void Init(engine::GameObject& character) = 0;
    /// Rotation speed, full width of the field of view in degrees, layer numbers searched.
    virtual void SetConfig(float speed, float angle, std::vector<std::int32_t> layers) = 0;
    virtual void Enable() = 0;
    /// Stops shooting passes until Enable; movement goes on.
    virtual void Disable() = 0;
};

}  // namespace tarnwell::core
