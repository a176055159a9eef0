#pragma once
// A controller that drives a character through its IMovable.

namespace tarnwell::core {

class IMovable;

class IInputController {
public:
    virtual ~IInputController() = default;

    /// The movable this controller drives; null when none was found.
    [[nodiscard]] virtual IMovable* Movable() const = 0;
};

}  // namespace tarnwell::core
