#pragma once
// The player's steering input.

#include <glm/vec3.hpp>

namespace tarnwell::core {

class IInputManager {
public:
    virtual ~IInputManager() = default;

    /// (horizontal, vertical, 0), each axis in -1..1.
    [[nodiscard]] virtual glm::vec3 GetDestination() = 0;
};

}  // namespace tarnwell::core
