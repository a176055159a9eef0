#pragma once
// One row of the built-in button themes: the colours of a button by state, its inner margin,
// the alignment of its children and texts, and its text settings.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace tarnwell::ui {

/// Horizontal alignment of a text.
enum class HorizontalTextAlignment { Left, Center, Right };

struct StyleStrategy {
    std::string Style;
    engine::ColorBlock Colour;
    int Padding = 12;
    int FontSize = 15;
    engine::TextAnchor ChildAlignment = engine::TextAnchor::MiddleCenter;
    /// Kept at its default by every row and not applied.
    HorizontalTextAlignment TextAlignment = HorizontalTextAlignment::Left;
    glm::vec4 Foreground{1.0f};
    int LineSpacing = 1;

    /// The ten themes, in table order, made anew on each call.
    [[nodiscard]] static std::vector<StyleStrategy> Table();
};

}  // namespace tarnwell::ui
