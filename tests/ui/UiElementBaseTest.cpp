// The label of an interface element: found by name in the element's tree, shown from its
// binding at once, when the binding is renewed, and at each whole second of the frame clock.

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiElementBase.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwell::ui {
namespace {

class UiElementBaseTest : public ::testing::Test {
public:  // the case table builds through the fixture
    UiElementBaseTest() { world.CreateEmptyScene("Menu"); }

    engine::Text& AddLabel(engine::GameObject& parent, const char* name, const char* shown = "Loading...") {
        engine::GameObject& object = parent.CreateChild(name);
        object.AddComponent<engine::RectTransform>();
        auto& text = object.AddComponent<engine::Text>();
        text.SetText(shown);
        return text;
    }
    core::IUiElement::TextBinding Source() {
        return [this](const core::IUiElement&) {
            ++reads;
            return source;
        };
    }
    void Frame(float seconds = 0.25f) { world.Step(seconds); }

    engine::World world;
    engine::GameObject& screen = world.CreateGameObject("LoadingScreen.UIElement(Clone)");
    TextElement& element = screen.AddComponent<TextElement>();
    std::string source = "Loading game content...";
    int reads = 0;
};

TEST_F(UiElementBaseTest, ABindingIsShownInTheLabelAtOnceAndAgainWhenRenewed) {
    engine::Text& label = AddLabel(screen, "Text");
    core::IUiElement& contract = element;
    contract.SetDisplayTextBinding(Source());
    EXPECT_EQ(label.GetText(), "Loading game content...");
    EXPECT_EQ(element.DisplayText(), "Loading game content...");
    source = "Starting Menu";
    EXPECT_EQ(label.GetText(), "Loading game content...");  // shown, not live
    contract.SetDisplayTextBinding(Source());
    EXPECT_EQ(label.GetText(), "Starting Menu");
    contract.SetDisplayTextBinding({});  // no function: the last binding stays
    source = "Ready";
    contract.SetDisplayTextBinding({});
    EXPECT_EQ(label.GetText(), "Starting Menu");
    EXPECT_EQ(element.DisplayText(), "Starting Menu");
}

TEST_F(UiElementBaseTest, TheLabelIsTheFirstActiveTitleOrTextWithARichTextDepthFirst) {
    struct Case {
        const char* what;
        void (*build)(UiElementBaseTest&, engine::Text*& expected);
    };
    const Case cases[] = {
        {"a nested Title",
         [](UiElementBaseTest& t, engine::Text*& expected) {
             engine::GameObject& panel = t.screen.CreateChild("Panel");
             expected = &t.AddLabel(panel, "Title");
             t.AddLabel(t.screen, "Text");  // later in depth-first order
         }},
        {"a Text object without a rich text is passed over",
         [](UiElementBaseTest& t, engine::Text*& expected) {
             t.screen.CreateChild("Text");
             expected = &t.AddLabel(t.screen, "Title");
         }},
        {"an inactive label is passed over",
         [](UiElementBaseTest& t, engine::Text*& expected) {
             t.AddLabel(t.screen, "Text").Owner().SetActive(false);
             expected = &t.AddLabel(t.screen, "Title");
         }},
        {"other names are no label",
         [](UiElementBaseTest& t, engine::Text*& expected) {
             t.AddLabel(t.screen, "Description");
             t.AddLabel(t.screen, "text");
             expected = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < screen.ChildCount(); ++i) world.Destroy(screen.Child(i));
        Frame();
        engine::Text* expected = nullptr;
        c.build(*this, expected);
        reads = 0;
        element.SetDisplayTextBinding(Source());
        EXPECT_EQ(element.Label(), expected);
        if (expected != nullptr) {
            EXPECT_EQ(expected->GetText(), source);
            EXPECT_EQ(reads, 1);
        } else {
            EXPECT_EQ(reads, 0);  // nothing to show it in: the binding is not read
        }
    }
}

TEST_F(UiElementBaseTest, ATextElementShowsItsBindingAgainAtEachWholeSecond) {
    engine::Text& label = AddLabel(screen, "Text");
    Frame();  // first refresh, unbound: the template's text stays
    EXPECT_EQ(label.GetText(), "Loading...");
    element.SetDisplayTextBinding(Source());
    source = "Loading Store menu";
    Frame();  // 0.5 s
    EXPECT_EQ(label.GetText(), "Loading game content...");
    Frame();  // 0.75 s
    EXPECT_EQ(label.GetText(), "Loading game content...");
    Frame();  // 1.0 s: the next whole second
    EXPECT_EQ(label.GetText(), "Loading Store menu");
    reads = 0;
    for (int i = 0; i < 8; ++i) Frame();  // up to 3.0 s
    EXPECT_EQ(reads, 2);                  // at 2 s and at 3 s, not every frame

    screen.SetActive(false);  // a hidden screen is not refreshed
    source = "Starting Menu";
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(label.GetText(), "Loading Store menu");
}

}  // namespace
}  // namespace tarnwell::ui
