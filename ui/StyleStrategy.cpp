/*
 * Builds the table of button themes that ThemedButton searches by name. Each row goes through Row,
 * which takes the values that differ between themes, and Colours, which spreads two colours over
 * the button's states. Nothing is kept between calls, so a caller may alter its copy.
 */
#include "ui/StyleStrategy.h"

namespace tarnwell::ui {
namespace {

constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Channels are written as bytes over 255, so 41 becomes about 0.161.
constexpr glm::vec4 kGrey{41.0f / 255.0f, 41.0f / 255.0f, 41.0f / 255.0f, 1.0f};
constexpr glm::vec4 kDarkRed{75.0f / 255.0f, 10.0f / 255.0f, 10.0f / 255.0f, 1.0f};
constexpr glm::vec4 kGreen{50.0f / 255.0f, 135.0f / 255.0f, 20.0f / 255.0f, 1.0f};
constexpr glm::vec4 kTranslucentWhite{1.0f, 1.0f, 1.0f, 0.8f};
constexpr glm::vec4 kBlue{0.141f, 0.271f, 0.545f, 1.0f};
constexpr glm::vec4 kSelected{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kFadeDuration = 0.1f;

// Hover, press and disabled share `other`; a theme passing the same colour twice looks alike in
// all of them and at rest. Only "LoginFB" passes two different ones.
engine::ColorBlock Colours(glm::vec4 normal, glm::vec4 other) {
    engine::ColorBlock block;
    block.normalColor = normal;
    block.highlightedColor = other;
    block.pressedColor = other;
    block.selectedColor = kSelected;
    block.disabledColor = other;
    block.colorMultiplier = 1.0f;
    block.fadeDuration = kFadeDuration;
    return block;
}

// Fields not named here keep the struct's defaults, among them a padding of 12 and centred
// children.
StyleStrategy Row(const char* name, glm::vec4 normal, glm::vec4 other, int fontSize, glm::vec4 foreground) {
    return StyleStrategy{
        .Style = name, .Colour = Colours(normal, other), .FontSize = fontSize, .Foreground = foreground};
}

}  // namespace

std::vector<StyleStrategy> StyleStrategy::Table() {
    return {
        Row("Header", kBlack, kBlack, 25, kWhite),
        Row("Attribute", kBlack, kBlack, 25, kGreen),
        Row("GridHeader", kBlack, kBlack, 14, kWhite),
        Row("Default", kGrey, kGrey, 15, kWhite),
        Row("Cancel", kDarkRed, kDarkRed, 15, kWhite),
        Row("Error", kGrey, kGrey, 15, kRed),
        Row("Submit", kGreen, kGreen, 15, kWhite),
        Row("Info", kTranslucentWhite, kTranslucentWhite, 18, kBlack),
        Row("LoginFB", kBlue, kGrey, 36, kWhite),
        Row("Login", kGrey, kGrey, 36, kWhite),
    };
}

}  // namespace tarnwell::ui
