#pragma once
// A style override of an interface element. An unset value keeps the element's own look.

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>

namespace tarnwell::core {

enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

struct StyleSetting {
    std::optional<float> BackgroundOpacity;
    std::optional<glm::vec4> NameColor;
    std::optional<glm::vec4> DescriptionColor;
    std::optional<glm::vec4> MessageColor;
    TextAlignment NameAlignment = TextAlignment::Left;
    TextAlignment DescriptionAlignment = TextAlignment::Left;
    TextAlignment MessageAlignment = TextAlignment::Left;
};

}  // namespace tarnwell::core
