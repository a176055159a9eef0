#pragma once
// The button templates of the interface: a value's name followed by ".UIElement" names its
// template ("MainButton.UIElement").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwell::core {

enum class UIButtonType : std::int32_t {
    MainButton = 0,
    MainRichButton = 1,
    LargePictureButton = 2,
    LargeRichPictureButton = 3,
    InventoryButton = 4,
    TabButton = 5,
    MainIconButtonWithName = 6,
    MainIconButton = 7,
    BigIconLeftButton = 8,
    MainIconRichButton = 9,
    ScaleableRichIconButton = 10,
    IconButton = 11,
};

/// The value's name; empty for a value outside the table.
[[nodiscard]] constexpr std::string_view UIButtonTypeName(UIButtonType type) {
    constexpr std::array<std::string_view, 12> kNames{
        "MainButton",        "MainRichButton",     "LargePictureButton",      "LargeRichPictureButton",
        "InventoryButton",   "TabButton",          "MainIconButtonWithName",  "MainIconButton",
        "BigIconLeftButton", "MainIconRichButton", "ScaleableRichIconButton", "IconButton",
    };
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

/// "<name>.UIElement"; empty for a value outside the table.
[[nodiscard]] inline std::string UIButtonTemplate(UIButtonType type) {
    const std::string_view name = UIButtonTypeName(type);
    return name.empty() ? std::string() : std::string(name) + ".UIElement";
}

}  // namespace tarnwell::core
