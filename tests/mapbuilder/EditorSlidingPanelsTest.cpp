// The editor's sliding panels as a player works them with the mouse, through the desktop window's
// events, in a landscape window and a portrait one: tabs open one panel at a time and close it on
// a second tap, long lists scroll by drag and wheel, and every template and command button can be
// brought into view and tapped.

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "mapbuilder/MapToolBuild2.h"
#include "tests/screens/MenuScenario.h"
#include "ui/UiElement.h"
#include "ui/UiElementBase.h"

#include <gtest/gtest.h>

#include <set>

namespace tarnwell::mapbuilder {
namespace {

struct WindowSize {
    int width;
    int height;
};

class EditorSlidingPanelsTest : public screens::testing::MenuScenario,
                                public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        MenuScenario::SetUp();
        SDL_SetWindowSize(window, GetParam().width, GetParam().height);
        BootWithInput();
        render->SetHeadlessScreenSize({GetParam().width, GetParam().height});
        OpenWithContext("MapBuilder2");
        ASSERT_TRUE(UntilShown("MapBuilder2", "Terrain", 4000));
    }

    /// The element's centre in window points (top-down) at this window's size.
    [[nodiscard]] glm::ivec2 PointOf(const engine::GameObject& element) const {
        const glm::ivec2 at = WindowPointOf(element);
        return {at.x, at.y - screens::testing::kScreenHeight + GetParam().height};
    }
    void Tap(glm::ivec2 at) {
        Push(SDL_MOUSEMOTION, at);
        Push(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        Push(SDL_MOUSEBUTTONUP, at);
        Frames(5);
    }
    void TapOn(const engine::GameObject& element) {
        Frame();
        Tap(PointOf(element));
    }
    /// A press, a move in steps and a release; then the frames in which the list settles.
    void Drag(glm::ivec2 from, glm::ivec2 to) {
        Push(SDL_MOUSEMOTION, from);
        Push(SDL_MOUSEBUTTONDOWN, from);
        Frame();
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i) {
            Push(SDL_MOUSEMOTION, from + (to - from) * i / kSteps);
            Frame();
        }
        Push(SDL_MOUSEBUTTONUP, to);
        Frames(30);
    }
    void Wheel(glm::ivec2 at, int steps) {
        Push(SDL_MOUSEMOTION, at);
        Frame();
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = steps;
        e.wheel.preciseY = static_cast<float>(steps);
        SDL_PushEvent(&e);
        Frames(10);
    }

    /// The active button of the tab column, the command panel or a template list with that label.
    [[nodiscard]] ui::UiElementBase* Button(const std::string& label, const std::string& under) const {
        for (ui::UiElementBase* element : world->FindObjectsOfType<ui::UiElementBase>()) {
            const engine::GameObject* parent = element->Owner().Parent();
            if (element->Verb() == label && parent != nullptr && parent->Name() == under &&
                element->Owner().ActiveInHierarchy())
                return element;
        }
        return nullptr;
    }
    /// A sliding panel: the one element of that name with a list view.
    [[nodiscard]] ui::UiElement* Panel(const std::string& name) const {
        for (ui::UiElement* element : world->FindObjectsOfType<ui::UiElement>())
            if (element->Owner().Name() == name && element->Owner().FindInDescendants("ContentPanel"))
                return element;
        return nullptr;
    }
    [[nodiscard]] std::set<std::string> OpenPanels() const {
        std::set<std::string> open;
        for (ui::UiElement* element : world->FindObjectsOfType<ui::UiElement>())
            if (element->IsOpen() && element->Owner().FindInDescendants("ContentPanel"))
                open.insert(element->Owner().Name());
        return open;
    }
    void TapTab(const std::string& tab) {
        ui::UiElementBase* button = Button(tab, "ButtonsPanel");
        ASSERT_NE(button, nullptr) << tab;
        TapOn(button->Owner());
    }
    /// The buttons of a panel's list, in their order.
    [[nodiscard]] std::vector<ui::UiElementBase*> ListOf(const std::string& panel) const {
        std::vector<ui::UiElementBase*> list;
        const engine::GameObject* items = ViewOf(panel).FindInDescendants(panel);
        for (size_t i = 0; items != nullptr && i < items->ChildCount(); ++i)
            if (auto* button = items->Child(i).GetComponent<ui::UiElementBase>())
                list.push_back(button);
        return list;
    }
    /// True when a tap at the button's centre lands on it (not clipped away, nothing over it).
    bool Reachable(const ui::UiElementBase& button) {
        Frame();
        const glm::ivec2 at = PointOf(button.Owner());
        const glm::vec2 screen(at.x, GetParam().height - 1 - at.y);
        for (const engine::GameObject* hit = ui->Raycast(screen); hit != nullptr; hit = hit->Parent())
            if (hit == &button.Owner())
                return true;
        return false;
    }
    /// Drags the list until the button can be tapped; false when no drag brings it into view.
    bool DragIntoView(const ui::UiElementBase& button, const engine::GameObject& view) {
        for (int i = 0; i < 12 && !Reachable(button); ++i) {
            const glm::ivec2 middle = PointOf(view);
            const int step = PointOf(button.Owner()).y > middle.y ? -150 : 150;
            Drag(middle, middle + glm::ivec2(0, step));
        }
        return Reachable(button);
    }
    [[nodiscard]] const engine::GameObject& ViewOf(const std::string& panel) const {
        return *Panel(panel)->Owner().FindInDescendants("ContentPanel");
    }
};

TEST_P(EditorSlidingPanelsTest, ATabOpensItsPanelAloneAndASecondTapOrItsCloseButtonClosesIt) {
    using Open = std::set<std::string>;
    TapTab("GameObject");
    EXPECT_EQ(OpenPanels(), Open{"GameObject"});
    TapTab("Objective");
    EXPECT_EQ(OpenPanels(), Open{"Objective"}) << "the other kind's panel slides away";
    TapTab("Main Menu");
    EXPECT_EQ(OpenPanels(), Open{"Main Menu"}) << "so does a panel of the other edge";
    TapTab("Main Menu");
    EXPECT_TRUE(OpenPanels().empty()) << "a second tap closes it";

    TapTab("UnitActor");
    ui::UiElementBase* close = Button("Close", "UnitActor");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(Reachable(*close));
    TapOn(close->Owner());
    EXPECT_TRUE(OpenPanels().empty());
    // The tabs stay at hand while a panel is open.
    TapTab("Terrain");
    for (const char* tab : {"GameObject", "Objective", "Skybox", "Terrain", "UnitActor", "PlayerUnitActor"})
        EXPECT_TRUE(Reachable(*Button(tab, "ButtonsPanel"))) << tab;
}

TEST_P(EditorSlidingPanelsTest, EveryTemplateAndCommandCanBeScrolledToAndTapped) {
    const auto tool = world->ActiveScene()->Scope()->TryResolve<MapToolBuild2>();
    ASSERT_NE(tool, nullptr);
    for (const char* kind :
         {"GameObject", "Objective", "Skybox", "Terrain", "UnitActor", "PlayerUnitActor"}) {
        TapTab(kind);
        const std::vector<ui::UiElementBase*> list = ListOf(kind);
        EXPECT_FALSE(list.empty()) << kind;
        for (ui::UiElementBase* button : list) {
            ASSERT_TRUE(DragIntoView(*button, ViewOf(kind))) << kind << " " << button->Verb();
            TapOn(button->Owner());
            ASSERT_TRUE(tool->SelectedButtonData().has_value()) << button->Verb();
            EXPECT_EQ(tool->SelectedButtonData()->prefabGameObjectName.rfind(button->Verb() + ".", 0), 0u)
                << button->Verb();
        }
        EXPECT_TRUE(Reachable(*Button(kind, "ButtonsPanel"))) << kind;
    }

    // The commands: the wheel over the panel scrolls it to its last one and leaves the view's zoom.
    TapTab("Main Menu");
    const engine::Camera* camera = engine::Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
    const float zoom = camera->FieldOfView();
    const std::vector<ui::UiElementBase*> commands = ListOf("Main Menu");
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_TRUE(Reachable(*commands.front())) << "the list opens at its first command";
    for (int i = 0; i < 20 && !Reachable(*commands.back()); ++i) Wheel(PointOf(ViewOf("Main Menu")), -1);
    for (ui::UiElementBase* command : commands)
        EXPECT_TRUE(DragIntoView(*command, ViewOf("Main Menu"))) << command->Verb();
    EXPECT_EQ(camera->FieldOfView(), zoom) << "the wheel over a panel does not zoom";

    ASSERT_TRUE(Reachable(*commands.back()));
    EXPECT_EQ(commands.back()->Verb(), "Main Menu");
    TapOn(commands.back()->Owner());
    for (int i = 0; i < 30 && navigations.empty(); ++i) Frame();
    ASSERT_FALSE(navigations.empty());
    EXPECT_EQ(navigations.back().Scene, "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Windows, EditorSlidingPanelsTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{720, 1280}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return info.param.width > info.param.height ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tarnwell::mapbuilder
