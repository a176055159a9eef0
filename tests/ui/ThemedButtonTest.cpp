// Themed buttons take their row of the built-in table when their object starts: colours by
// state, the margins and alignment of their horizontal layout, and the look of their texts.

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/Style.h"
#include "ui/ThemedButton.h"

#include <gtest/gtest.h>

namespace tarnwell::ui {
namespace {

// Builds a small button tree on a test canvas, lets one frame pass so that its components start,
// and compares what the themed button then holds with written-out values. MakeButton does the
// setup for each test, and the order inside it counts: the style name, the layout group and the
// labels are in place before the frame runs. The checks read the colours from the button and the
// rest from its object tree.
constexpr glm::vec4 kGrey{41.0f / 255.0f, 41.0f / 255.0f, 41.0f / 255.0f, 1.0f};
constexpr glm::vec4 kBlue{0.141f, 0.271f, 0.545f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kClear{0.0f};

class ThemedButtonTest : public engine::testing::UiFixture {
public:
    // A button with a horizontal layout, a direct label and one nested two levels down.
    ThemedButton& MakeButton(const char* style, bool withGroup = true) {
        engine::GameObject& root = MakeRect(canvas.Owner(), "Button", {0, 0}, {300, 80}).Owner();
        root.AddComponent<engine::Image>();
        if (withGroup)
            root.AddComponent<engine::HorizontalLayoutGroup>();
        // A null style adds no Style component at all, which is how the first table row reaches
        // the look of "Default".
        if (style != nullptr)
            root.AddComponent<Style>().Name = style;
        MakeRect(root, "Text", {0, 0}, {100, 40}).Owner().AddComponent<engine::Text>();
        // Inner carries no Text of its own, so "Deep" is styled only if the button searches past
        // its direct children.
        engine::GameObject& inner = MakeRect(root, "Inner", {0, 0}, {100, 40}).Owner();
        MakeRect(inner, "Deep", {0, 0}, {100, 40}).Owner().AddComponent<engine::Text>();
        auto& button = root.AddComponent<ThemedButton>();
        // The frame starts the new components; read before it, the button would not have its row
        // yet.
        Frame();
        return button;
    }

    engine::Canvas& canvas = MakeCanvas("Menu.UICanvas");
};

TEST_F(ThemedButtonTest, TheRowOfTheStyleIsApplied) {
    struct Case {
        const char* style;
        glm::vec4 normal;
        glm::vec4 others;
        float fontSize;
        glm::vec4 foreground;
    };
    const Case cases[] = {
        {nullptr, kGrey, kGrey, 15.0f, kWhite},  // no Style: "Default"
        {"LoginFB", kBlue, kGrey, 36.0f, kWhite},
        {"Error", kGrey, kGrey, 15.0f, kRed},
    };
    // Buttons of earlier rows stay on the canvas; each check goes through the returned button and
    // its own tree, so they do not mix.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style != nullptr ? c.style : "no style");
        ThemedButton& button = MakeButton(c.style);
        const engine::ColorBlock& colours = button.Colors();
        EXPECT_EQ(colours.normalColor, c.normal);
        EXPECT_EQ(colours.highlightedColor, c.others);
        EXPECT_EQ(colours.pressedColor, c.others);
        EXPECT_EQ(colours.disabledColor, c.others);
        EXPECT_EQ(colours.selectedColor, kClear);
        EXPECT_FLOAT_EQ(colours.fadeDuration, 0.1f);
        auto* group = button.Owner().GetComponent<engine::HorizontalLayoutGroup>();
        EXPECT_EQ(group->padding.left, 12);
        EXPECT_EQ(group->padding.top, 12);
        EXPECT_EQ(group->padding.right, 12);
        EXPECT_EQ(group->padding.bottom, 12);
        EXPECT_EQ(group->childAlignment, engine::TextAnchor::MiddleCenter);
        // Both "Text" and "Deep" come up here, so the nested label has to match the direct one.
        for (engine::Text* text : button.Owner().GetComponentsInChildren<engine::Text>()) {
            SCOPED_TRACE(text->Owner().Name());
            EXPECT_EQ(text->Color(), c.foreground);
            EXPECT_FLOAT_EQ(text->FontSize(), c.fontSize);
            EXPECT_EQ(text->Alignment(), engine::TextAnchor::MiddleCenter);
            EXPECT_FLOAT_EQ(text->LineSpacing(), 1.0f);
        }
    }
}

TEST_F(ThemedButtonTest, AButtonWithoutALayoutGroupStillStylesItsTexts) {
    ThemedButton& button = MakeButton("Header", false);
    EXPECT_EQ(button.Owner().GetComponent<engine::HorizontalLayoutGroup>(), nullptr);
    engine::Text* deep = button.Owner().FindInDescendants("Deep")->GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(deep->FontSize(), 25.0f);
}

TEST_F(ThemedButtonTest, AnUnknownStyleLeavesTheButtonAsMade) {
    ThemedButton& button = MakeButton("Shiny");
    // A freshly made ColorBlock supplies the expected value, so the test follows the engine's
    // default instead of repeating it.
    EXPECT_EQ(button.Colors().normalColor, engine::ColorBlock().normalColor);
}

}  // namespace
}  // namespace tarnwell::ui
