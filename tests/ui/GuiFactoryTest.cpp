// The interface factory on real element trees under the headless UI system: padding rules of
// the panels, anchor and pivot presets, buttons bound to commands with the overrides of their
// template's configuration, and missing templates.

#include "core/commands/DelegateCommand.h"
#include "core/config/PrefabConfigurationBase.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/events/EventManager.h"
#include "core/settings/GameSettings.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/UiRepositoryStub.h"
#include "ui/GuiFactory.h"
#include "ui/UiElementBase.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace tarnwell::ui {
namespace {

constexpr glm::vec4 kDefaultName{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kStoreName{0.9f, 0.7f, 0.1f, 1.0f};

// Makes "MainButton.UIElement" as a tree with a button, a label and an element; nothing else.
class ButtonStore final : public tarnwell_testing::UiRepositoryStub {
public:
    ButtonStore(engine::World& world, std::shared_ptr<core::IPrefabConfigurationProvider> provider,
                std::shared_ptr<core::IEventManager> bus)
        : world_(world), provider_(std::move(provider)), bus_(std::move(bus)) {}
    engine::GameObject* GetPrefabInstance(std::string_view name) override {
        if (name != "MainButton.UIElement")
            return nullptr;
        engine::GameObject& root = world_.CreateGameObject("MainButton.UIElement(Clone)");
        engine::RectTransform::Ensure(root).SetSizeDelta({200.0f, 90.0f});
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>();
        engine::GameObject& title = root.CreateChild("Title");
        engine::RectTransform::Ensure(title);
        title.AddComponent<engine::Text>();
        root.AddComponent<MainButton>(nullptr, provider_, bus_, nullptr);
        return &root;
    }

private:
    engine::World& world_;
    std::shared_ptr<core::IPrefabConfigurationProvider> provider_;
    std::shared_ptr<core::IEventManager> bus_;
};

class ButtonConfig final : public core::PrefabConfigurationBase {
public:
    ButtonConfig() : PrefabConfigurationBase("MainButton.UIElement") {
        core::UIElementOverrideSettings o;
        o.DisplayStyleOverrides = {{"Default", core::StyleSetting{.NameColor = kDefaultName}},
                                   {"Store", core::StyleSetting{.NameColor = kStoreName}}};
        o.DisplayTextOverides = {{"Money", [](const core::IUiElement&) { return std::string("$ 120"); }}};
        AddConfig(core::Config::UIElementOverrideConfig, std::move(o));
    }
};

// Labels take fonts and colours only where the game settings exist.
class GameConfig final : public core::PrefabConfigurationBase {
public:
    GameConfig() : PrefabConfigurationBase("Game") {
        AddConfig(core::Config::GameSettings, core::GameSettings{});
    }
};

class GuiFactoryTest : public engine::testing::UiFixture {
public:
    std::shared_ptr<core::ICommand> Command(const char* verb) {
        return std::make_shared<core::DelegateCommand<std::any>>(
            verb, [this](std::any) { ++runs; }, nullptr, "", nullptr, "", std::any(), true, false);
    }

    std::shared_ptr<core::EventManager> bus = std::make_shared<core::EventManager>(world.GetClock());
    std::shared_ptr<core::PrefabConfigurationProvider> provider =
        std::make_shared<core::PrefabConfigurationProvider>(
            std::vector<std::shared_ptr<const core::IPrefabConfiguration>>{std::make_shared<ButtonConfig>(),
                                                                           std::make_shared<GameConfig>()});
    GuiFactory factory{world, std::make_shared<ButtonStore>(world, provider, bus), bus, provider};
    engine::Canvas& canvas = MakeCanvas("Menu.UICanvas");
    int runs = 0;
};

TEST_F(GuiFactoryTest, PanelPaddings) {
    struct Case {
        const char* what;
        bool vertical;
        std::optional<int> topAndBottom;
        int top;
        int bottom;
    };
    const Case cases[] = {
        {"vertical with 15", true, 15, 15, 7},
        {"vertical with 125", true, 125, 125, 62},
        {"vertical without", true, std::nullopt, 30, 30},
        {"horizontal with 0", false, 0, 0, 0},
        {"horizontal without", false, std::nullopt, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& panel =
            c.vertical
                ? factory.GetVerticalPanel(engine::TextAnchor::UpperLeft, core::PivotPresets::TopLeft, 30, 9,
                                           c.topAndBottom, true)
                : factory.GetHorizontalPanel(engine::TextAnchor::UpperLeft, true, core::PivotPresets::TopLeft,
                                             30, 9, c.topAndBottom, false);
        const engine::LayoutGroup* group =
            c.vertical
                ? static_cast<const engine::LayoutGroup*>(panel.GetComponent<engine::VerticalLayoutGroup>())
                : panel.GetComponent<engine::HorizontalLayoutGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->padding.left, 30);
        EXPECT_EQ(group->padding.right, 30);
        EXPECT_EQ(group->padding.top, c.top);
        EXPECT_EQ(group->padding.bottom, c.bottom);
        const auto* rect = engine::RectTransform::Of(panel);
        EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f));
        EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.0f));
        // Only the horizontal panel takes its pivot.
        EXPECT_EQ(rect->Pivot(), c.vertical ? glm::vec2(0.5f) : glm::vec2(0.0f, 1.0f));
    }
}

TEST_F(GuiFactoryTest, AnchorPresetsAndPivotPresets) {
    struct Case {
        core::AnchorPresets preset;
        glm::vec2 min;
        glm::vec2 max;
    };
    const glm::vec2 kept{0.25f, 0.75f};  // what the rectangle had
    const Case cases[] = {
        {core::AnchorPresets::TopLeft, {0, 1}, {0, 1}},
        {core::AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {core::AnchorPresets::BottomStretch, kept, kept},
        {core::AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
        {core::AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
        {core::AnchorPresets::StretchAll, {0, 0}, {1, 1}},
        {static_cast<core::AnchorPresets>(40), kept, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        auto& rect = engine::RectTransform::Ensure(world.CreateGameObject("Bar"));
        rect.SetAnchorMin(kept);
        rect.SetAnchorMax(kept);
        core::PanelRectExtensions::SetAnchor(rect, c.preset, 10, -20);
        EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(10.0f, -20.0f));
        EXPECT_EQ(rect.AnchorMin(), c.min);
        EXPECT_EQ(rect.AnchorMax(), c.max);
    }
    auto& rect = engine::RectTransform::Ensure(world.CreateGameObject("Pivot"));
    core::PanelRectExtensions::SetPivot(rect, core::PivotPresets::BottomCenter);
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.0f));
    core::PanelRectExtensions::SetPivot(rect, static_cast<core::PivotPresets>(9));
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.0f));
}

TEST_F(GuiFactoryTest, AButtonIsBoundWithTheOverridesOfItsTemplate) {
    struct Case {
        const char* verb;
        float width;
        const char* label;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {"Store", 0.0f, "Store", kStoreName},    // its own style beats "Default"
        {"Play", 150.0f, "Play", kDefaultName},  // "Default" alone
        {"Money", 0.0f, "$ 120", kDefaultName},  // its text override
    };
    engine::GameObject& row = factory.GetHorizontalPanel(engine::TextAnchor::MiddleLeft, true,
                                                         core::PivotPresets::TopLeft, 9, 30, 0, false);
    row.SetParent(&canvas.Owner(), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        engine::GameObject* button =
            factory.AddButtonTo(Command(c.verb), row, core::UIButtonType::MainButton, 90.0f, c.width, false);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Parent(), &row);
        const auto* layout = button->GetComponent<engine::LayoutElement>();
        EXPECT_FLOAT_EQ(layout->preferredHeight, 90.0f);
        EXPECT_FLOAT_EQ(layout->preferredWidth, c.width == 0.0f ? -1.0f : c.width)
            << "0 leaves the width unset";
        auto* element = button->GetComponent<MainButton>();
        EXPECT_EQ(element->Verb(), c.verb);
        engine::Text* label = element->Label();
        EXPECT_EQ(label->GetText(), c.label);
        EXPECT_EQ(label->Color(), c.colour);
    }
}

TEST_F(GuiFactoryTest, AMissingTemplateIsLoggedOnceAndGivesNone) {
    engine::LogCapture log;
    engine::GameObject& row = factory.GetPanel("Row");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(
            factory.AddButtonTo(Command("Play"), row, core::UIButtonType::TabButton, 90.0f, 0.0f, false),
            nullptr);
        EXPECT_EQ(factory.GetButton(Command("Play"), {}, core::UIButtonType::TabButton, true, false),
                  nullptr);
    }
    EXPECT_EQ(log.Count("GuiFactory: no interface template TabButton.UIElement; what needs it is left out"),
              1u);
    EXPECT_EQ(row.ChildCount(), 0u);
}

TEST_F(GuiFactoryTest, AFreeButtonRunsItsCommandWithTheParameterWhenTapped) {
    engine::GameObject* button = factory.GetButton(Command("Close"), std::any(std::string("Weapons")),
                                                   core::UIButtonType::MainButton, false, false);
    ASSERT_NE(button, nullptr);
    button->SetParent(&canvas.Owner(), false);
    EXPECT_TRUE(button->GetComponent<MainButton>()->SoundDisabled());
    Tap(Screen({0.0f, 0.0f}));
    Frame(2);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tarnwell::ui
