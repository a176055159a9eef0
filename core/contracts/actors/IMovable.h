#pragma once
// The one entry point that moves a character: controllers hand it what they want and the
// character's move driver does the moving. A cleared CanMove freezes the character.

#include "core/contracts/actors/IMoveDriver.h"

#include <glm/vec3.hpp>
#include <memory>

namespace tarnwell::core {

class IMovable {
public:
    virtual ~IMovable() = default;

    /// The driver chosen by composition; none until one is given.
    [[nodiscard]] virtual std::shared_ptr<IMoveDriver> MoveDriver() const = 0;
    virtual void SetMoveDriver(std::shared_ptr<IMoveDriver> driver) = 0;
    [[nodiscard]] virtual bool CanMove() const = 0;
    virtual void SetCanMove(bool canMove) = 0;
    /// Hands `destination` to the driver (the zero vector while CanMove is false); nothing
    /// happens without a driver.
    virtual void Move(const glm::vec3& destination) = 0;
};

}  // namespace tarnwell::core
