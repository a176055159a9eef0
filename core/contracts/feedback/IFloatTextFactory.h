#pragma once
// Floating numbers in the world: the damage of a hit shown where it landed, for a moment.

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

class IFloatTextFactory {
public:
    virtual ~IFloatTextFactory() = default;
    /// A text object for `amount` near `position`, coloured and sized by the amount's band; null
    /// when the text template cannot be made (the template store has logged it).
    virtual engine::GameObject* CreateFloatText(float amount, const glm::vec3& position) = 0;
};

}  // namespace tarnwell::core
