// The interface factory on real element trees under the headless UI system, over the packaged
// interface templates, pictures and fonts: padding rules of the panels, anchor and pivot
// presets, buttons of every template bound to commands with the overrides of their template's
// configuration, tabs of sliding panels opened and closed by taps, scroll views, the screen
// layouts, and missing templates.

#include "core/commands/DelegateCommand.h"
#include "core/config/PrefabConfigurationBase.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/events/EventManager.h"
#include "core/settings/GameSettings.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiToolkitComponents.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/GameUiComponents.h"
#include "ui/GuiFactory.h"
#include "ui/SpriteRepository.h"
#include "ui/UiElementBase.h"
#include "ui/UiRepository.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnwell::ui {
namespace {

// The two name colours differ in every channel but alpha, so a label's colour shows which style
// the factory applied to it.
constexpr glm::vec4 kDefaultName{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kStoreName{0.9f, 0.7f, 0.1f, 1.0f};

// Overrides for the MainButton template. The configuration's name is the template's name with
// ".UIElement", the same form that the instances of the template carry before "(Clone)".
class ButtonConfig final : public core::PrefabConfigurationBase {
public:
    ButtonConfig() : PrefabConfigurationBase("MainButton.UIElement") {
        core::UIElementOverrideSettings o;
        core::StyleSetting standard;
        standard.NameColor = kDefaultName;
        core::StyleSetting store;
        store.NameColor = kStoreName;
        // Styles are keyed by verb, with "Default" for verbs that have no style of their own:
        // "Store" finds its own entry, while "Play" and "Money" fall back to the standard colour.
        o.DisplayStyleOverrides = {{"Default", standard}, {"Store", store}};
        // The text differs from the verb on purpose. A label that reads "$ 120" can have got it
        // from this function, whereas "Money" would mean that the override was passed over.
        o.DisplayTextOverides = {{"Money", [](const core::IUiElement&) { return std::string("$ 120"); }}};
        AddConfig(core::Config::UIElementOverrideConfig, std::move(o));
    }
};

// Picture overrides for the icon button. "Gems" has an entry and "Money" has none, so one template
// shows both the overridden and the untouched icon.
class IconConfig final : public core::PrefabConfigurationBase {
public:
    IconConfig() : PrefabConfigurationBase("MainIconButtonWithName.UIElement") {
        core::UIElementOverrideSettings o;
        o.ImageCommandOverrides = {{"Gems", "goldbars.gems"}};
        AddConfig(core::Config::UIElementOverrideConfig, std::move(o));
    }
};

// The thumbnail service renders off screen, which this headless fixture cannot: it hands out
// one texture and notes what was asked.
class Thumbnails final : public core::ISnapshotFactory {
public:
    std::optional<engine::Sprite> CreateSnapshot(std::string_view name, std::optional<int> width,
                                                 std::optional<int> height) override {
        // An absent width or height is noted as 0, so a request for "goldbars.gems" at 64 by 64
        // reads "goldbars.gems 64x64" and one without sizes would end in "0x0".
        asked.push_back(std::string(name) + " " + std::to_string(width.value_or(0)) + "x" +
                        std::to_string(height.value_or(0)));
        // The sprite covers the whole 64 by 64 texture and shares it, so a test can recognise a
        // thumbnail by comparing texture pointers, without looking at pixels.
        return engine::Sprite::Create(texture, {0.0f, 0.0f, 64.0f, 64.0f});
    }
    // The view parameters are dropped and the call goes through the short overload, so a request
    // is noted once and in the same form whichever overload is used.
    std::optional<engine::Sprite> CreateSnapshot(std::string_view name, std::optional<int> width,
                                                 std::optional<int> height, glm::vec2, glm::vec2, float,
                                                 glm::vec3, glm::vec3, glm::vec3) override {
        return CreateSnapshot(name, width, height);
    }
    std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>(64, 64);
    std::vector<std::string> asked;
};

// Labels take fonts and colours only where the game settings exist.
class GameConfig final : public core::PrefabConfigurationBase {
public:
    GameConfig() : PrefabConfigurationBase("Game") {
        AddConfig(core::Config::GameSettings, core::GameSettings{});
    }
};

template <class T>
std::shared_ptr<T> Borrow(T& object) {
    // The empty deleter leaves ownership with the lender: the last pointer to go away deletes
    // nothing. The object must therefore outlive whatever resolves it.
    return std::shared_ptr<T>(&object, [](T*) {});
}

// The scene's interface services as the installers bind them, over the packaged assets.
class GuiFactoryTest : public engine::testing::UiFixture {
public:
    /// Runs before the factory is resolved (member order).
    bool Install() {
        // These three calls fill the registry that the asset store below is given, so the
        // component types the templates use are known before the first template is built.
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterUiToolkitComponents(world.Registry());
        RegisterGameUiComponents(world.Registry());
        assets = &world.AddModule(
            std::make_unique<engine::AssetStore>(engine::AssetStore::DefaultRoot(), world.Registry()));
        engine::Container& app = world.AppScope();
        // The world, the asset store and the sprites go into the application scope. The bindings
        // on `scope` below belong to the scene, and reach these through its parent.
        app.Bind<engine::World>().FromInstance(Borrow(world));
        app.Bind<engine::AssetStore>().FromInstance(Borrow(*assets));
        app.Bind<core::ISpriteRepository>().To<SpriteRepository>().AsSingle();
        // The bus, the provider and the thumbnails are members declared above `installed`, so they
        // already exist when this runs. Declared below it, they would be read here before their
        // construction.
        scope.Bind<core::IEventManager>().FromInstance(bus);
        scope.Bind<core::IPrefabConfigurationProvider>().FromInstance(provider);
        scope.Bind<core::ISnapshotFactory>().FromInstance(thumbnails);
        // One binding under two keys: services can ask for the interface, while the fixture
        // resolves the concrete GuiFactory to call what it tests.
        scope.Bind<core::IGuiStrategy, GuiFactory>().To<GuiFactory>().AsSingle();
        scope.Bind<core::IUiRepository>().To<UiRepository>().AsSingle();
        // The value carries no result. It lets a member initialiser call this function, which
        // places the bindings at a fixed point in the fixture's construction.
        return true;
    }

    // A command that notes its verb in `ran` when it runs and ignores its parameter. It captures
    // the fixture by pointer, so it must not run after the fixture is gone. A disabled command
    // gives a locked button, and a message fills the button's badge.
    std::shared_ptr<core::ICommand> Command(const std::string& verb, bool enabled = true,
                                            std::string message = "") {
        return std::make_shared<core::DelegateCommand<std::any>>(
            verb, [this, verb](std::any) { ran.push_back(verb); }, nullptr, "", nullptr, std::move(message),
            std::any(), enabled, false);
    }
    /// The screen point at the middle of an element, checked to hit it (or a part of it).
    glm::vec2 Middle(engine::GameObject& object) {
        // The frame comes before the corners are read, so that an element which was just parented
        // or moved by a layout has its final place.
        Frame();
        const auto corners = engine::RectTransform::Of(object)->WorldCorners();
        // Corners 0 and 2 are diagonal, so their mean is the centre: (0, 0) and (300, 90) would
        // give (150, 45), which is then turned into screen coordinates.
        const glm::vec2 middle = Screen((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
        engine::GameObject* hit = ui->Raycast(middle);
        // A direct child counts as a hit because a label or icon may lie over the middle. Anything
        // deeper, or another element on top, fails the check, but the point is still returned and
        // the test goes on.
        EXPECT_TRUE(hit == &object || (hit != nullptr && hit->Parent() == &object)) << object.Name();
        return middle;
    }
    // The panel must have a CanvasGroup, since the pointer is followed unchecked. The sliding
    // panels show their open or closed state through it.
    [[nodiscard]] const engine::CanvasGroup& GroupOf(const engine::GameObject& panel) const {
        return *panel.GetComponent<engine::CanvasGroup>();
    }

    // Install() sets this pointer, so it has to stay above `installed`: declared below, its own
    // initialiser would run afterwards and reset it to null.
    engine::AssetStore* assets = nullptr;
    // A child of the application scope, so what is not bound here is looked up there. The world
    // belongs to the base class and is therefore built before this scope and destroyed after it.
    engine::Container scope{&world.AppScope(), "Menu"};
    std::shared_ptr<core::EventManager> bus = std::make_shared<core::EventManager>(world.GetClock());
    std::shared_ptr<core::PrefabConfigurationProvider> provider =
        std::make_shared<core::PrefabConfigurationProvider>(
            std::vector<std::shared_ptr<const core::IPrefabConfiguration>>{std::make_shared<ButtonConfig>(),
                                                                           std::make_shared<IconConfig>(),
                                                                           std::make_shared<GameConfig>()});
    std::shared_ptr<Thumbnails> thumbnails = std::make_shared<Thumbnails>();
    // Members are initialised in the order of their declaration. This one has to follow everything
    // Install() uses and precede `factory`, which can be resolved once the bindings are there.
    bool installed = Install();
    // The temporary pointer from Resolve ends with this line. The reference stays valid because
    // the binding is a single instance that the scope keeps, so it holds as long as `scope` does.
    GuiFactory& factory = *scope.Resolve<GuiFactory>();
    // The name matters: the title layout shows it as the screen's title.
    engine::Canvas& canvas = MakeCanvas("Menu.UICanvas");
    std::vector<std::string> ran;
};

TEST_F(GuiFactoryTest, PanelPaddings) {
    struct Case {
        const char* what;
        bool vertical;
        std::optional<int> topAndBottom;
        int top;
        int bottom;
    };
    // A given value becomes the top padding, and half of it, rounded down, the bottom: 15 gives 15
    // and 7, 125 gives 125 and 62. A given 0 is a value too and leaves both at 0. Without a value,
    // top and bottom take the side padding of 30.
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
        // The two layout groups are different types, so one branch is cast to the common base to
        // give the conditional expression a single type.
        const engine::LayoutGroup* group =
            c.vertical
                ? static_cast<const engine::LayoutGroup*>(panel.GetComponent<engine::VerticalLayoutGroup>())
                : panel.GetComponent<engine::HorizontalLayoutGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->padding.left, 30);
        EXPECT_EQ(group->padding.right, 30);
        EXPECT_EQ(group->padding.top, c.top);
        EXPECT_EQ(group->padding.bottom, c.bottom);
        // Anchors at the parent's opposite corners with no size difference make the panel fill its
        // parent, whatever the parent's size.
        const auto* rect = engine::RectTransform::Of(panel);
        EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f));
        EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.0f));
        EXPECT_EQ(rect->SizeDelta(), glm::vec2(0.0f)) << "exactly over its parent";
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
    // No preset in the table yields this pair, so anchors that were left alone cannot be mistaken
    // for anchors that were set.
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
        // The position is applied for each preset, even where the anchors are kept: BottomStretch
        // and the out-of-range value 40 still move the bar to (10, -20).
        core::PanelRectExtensions::SetAnchor(rect, c.preset, 10, -20);
        EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(10.0f, -20.0f));
        EXPECT_EQ(rect.AnchorMin(), c.min);
        EXPECT_EQ(rect.AnchorMax(), c.max);
    }
    auto& rect = engine::RectTransform::Ensure(world.CreateGameObject("Pivot"));
    core::PanelRectExtensions::SetPivot(rect, core::PivotPresets::BottomCenter);
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.0f));
    // A value outside the presets has to leave the pivot as it was, so the expected result is
    // still the one from the call before.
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
    // The panel comes from the factory without a place in the screen. Keeping its world position
    // is declined here, so it takes its place from the canvas.
    row.SetParent(&canvas.Owner(), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        engine::GameObject* button =
            factory.AddButtonTo(Command(c.verb), row, core::UIButtonType::MainButton, 90.0f, c.width, false);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Parent(), &row);
        const auto* layout = button->GetComponent<engine::LayoutElement>();
        EXPECT_FLOAT_EQ(layout->preferredHeight, 90.0f);
        // A width of 150 is passed on to the layout element, while 0 means "not given" and leaves
        // the field at -1, so that the layout falls back on the button's other sizes.
        EXPECT_FLOAT_EQ(layout->preferredWidth, c.width == 0.0f ? -1.0f : c.width)
            << "0 leaves the width unset";
        auto* element = button->GetComponent<MainButton>();
        EXPECT_EQ(element->Verb(), c.verb);
        engine::Text* label = element->Label();
        EXPECT_EQ(label->GetText(), c.label);
        EXPECT_EQ(label->Color(), c.colour);
    }
}

TEST_F(GuiFactoryTest, EveryButtonTemplateIsBoundToItsCommand) {
    struct Case {
        core::UIButtonType type;
        bool label;  // shows the verb
    };
    const Case cases[] = {
        {core::UIButtonType::MainButton, true},
        {core::UIButtonType::MainRichButton, true},
        {core::UIButtonType::LargePictureButton, true},
        {core::UIButtonType::LargeRichPictureButton, true},
        {core::UIButtonType::InventoryButton, true},
        {core::UIButtonType::TabButton, true},
        {core::UIButtonType::MainIconButtonWithName, true},
        {core::UIButtonType::MainIconButton, true},
        {core::UIButtonType::BigIconLeftButton, true},
        {core::UIButtonType::MainIconRichButton, true},
        {core::UIButtonType::ScaleableRichIconButton, true},
        {core::UIButtonType::IconButton, true},
    };
    // The capture starts before the first button is made, so it also catches what is logged while
    // templates, pictures and fonts load. Logging is switched on explicitly, because a silent log
    // would let the checks at the end pass without proof.
    engine::LogCapture log;
    engine::Log::SetEnabled(true);
    for (const Case& c : cases) {
        const std::string name(core::UIButtonTypeName(c.type));
        SCOPED_TRACE(name);
        // The verb contains the template's name, for example "Open MainButton", so a text left
        // over from the template cannot pass for a bound label.
        engine::GameObject* open = factory.GetButton(Command("Open " + name), {}, c.type, true, false);
        // The counterpart of `open`: disabled and with a message, so one pair of buttons covers
        // both states of the lock and of the badge.
        engine::GameObject* locked =
            factory.GetButton(Command("Locked", false, "Soon"), {}, c.type, true, false);
        ASSERT_NE(open, nullptr);
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(open->Name(), name + ".UIElement(Clone)");
        // The element is looked up by its interface, as each template has its own class, then cast
        // to the shared base for its label. The result is null if a class does not derive from
        // that base.
        auto* element = dynamic_cast<UiElementBase*>(open->GetComponent<core::IUiElement>());
        ASSERT_NE(element, nullptr);
        EXPECT_NE(open->GetComponent<engine::Button>(), nullptr);
        ASSERT_NE(open->GetComponent<engine::Image>()->GetSprite(), std::nullopt) << "its frame";
        EXPECT_EQ(element->Label() != nullptr, c.label);
        if (c.label) {
            EXPECT_EQ(element->Label()->GetText(), "Open " + name);
        }
        // Templates without a lock panel skip this check. Where the locked button has one, the
        // open button comes from the same template and has it too, so its lookup is followed
        // without a test for null.
        if (engine::GameObject* lock = locked->FindInDescendants("LockPanel")) {
            EXPECT_TRUE(lock->ActiveSelf());
            EXPECT_FALSE(open->FindInDescendants("LockPanel")->ActiveSelf());
        }
        // The badge follows the command's message: "Soon" shows it, and the empty message of the
        // open command hides it.
        if (engine::GameObject* badge = locked->FindInDescendants("MessagePanel")) {
            EXPECT_TRUE(badge->ActiveSelf());
            EXPECT_EQ(badge->FindChild("Message")->GetComponent<engine::Text>()->GetText(), "Soon");
            EXPECT_FALSE(open->FindInDescendants("MessagePanel")->ActiveSelf());
        }
    }
    // Every picture and font the templates name is packaged.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("ImageSprite:"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("not found"), std::string::npos) << line.text;
    }
}

TEST_F(GuiFactoryTest, APictureOverrideShowsAThumbnailOfTheTemplateItNames) {
    engine::GameObject& row = factory.GetPanel("Row");
    engine::GameObject* gems = factory.AddButtonTo(
        Command("Gems"), row, core::UIButtonType::MainIconButtonWithName, 90.0f, 0.0f, false);
    engine::GameObject* money = factory.AddButtonTo(
        Command("Money"), row, core::UIButtonType::MainIconButtonWithName, 90.0f, 0.0f, false);
    ASSERT_NE(gems, nullptr);
    ASSERT_NE(money, nullptr);
    // The whole list is compared, which proves two things at once: "Gems" asked for its thumbnail
    // a single time, and "Money", without an override, asked for none.
    EXPECT_EQ(thumbnails->asked, std::vector<std::string>{"goldbars.gems 64x64"});
    EXPECT_EQ(gems->FindInDescendants("Icon")->GetComponent<engine::Image>()->GetSprite()->GetTexture(),
              thumbnails->texture);
    EXPECT_NE(money->FindInDescendants("Icon")->GetComponent<engine::Image>()->GetSprite()->GetTexture(),
              thumbnails->texture);
}

TEST_F(GuiFactoryTest, AFreeButtonRunsItsCommandWithTheParameterWhenTapped) {
    std::any seen;
    // The command has no parameter of its own, so a value that arrives in `seen` must have come
    // through the button.
    auto command = std::make_shared<core::DelegateCommand<std::any>>(
        "Close", [&seen](std::any p) { seen = std::move(p); }, nullptr, "", nullptr, "", std::any(), true,
        false);
    engine::GameObject* button = factory.GetButton(command, std::any(std::string("Weapons")),
                                                   core::UIButtonType::MainButton, false, false);
    ASSERT_NE(button, nullptr);
    // A free button has no parent yet. It must be under the canvas before Middle() can lay it out
    // and hit it with a raycast.
    button->SetParent(&canvas.Owner(), false);
    EXPECT_TRUE(button->GetComponent<MainButton>()->SoundDisabled());
    Tap(Middle(*button));
    Frame(2);
    // This has to stop the test when nothing arrived, since any_cast on an empty value throws.
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(std::any_cast<std::string>(seen), "Weapons");
}

TEST_F(GuiFactoryTest, TabsOpenTheirSlidingPanelAndItsCloseButtonClosesIt) {
    engine::GameObject& walls = factory.GetVerticalPanel(
        engine::TextAnchor::UpperLeft, core::PivotPresets::TopLeft, 9, 9, std::nullopt, true);
    // The name is set before the control is built, because the control takes from it both the name
    // of the sliding panel and its header text.
    walls.SetName("Walls");
    engine::GameObject& props = factory.GetVerticalPanel(
        engine::TextAnchor::UpperLeft, core::PivotPresets::TopLeft, 9, 9, std::nullopt, true);
    props.SetName("Props");
    engine::GameObject* control =
        factory.GetSlidingPanelItemsControl(300.0f, {&walls, &props}, core::AnchorPresets::VertStretchLeft);
    ASSERT_NE(control, nullptr);
    control->SetParent(&canvas.Owner(), false);
    engine::GameObject* tabs = control->FindInDescendants("ButtonsPanel");
    ASSERT_EQ(tabs->ChildCount(), 2u);
    EXPECT_EQ(tabs->GetComponent<engine::VerticalLayoutGroup>()->childAlignment,
              engine::TextAnchor::UpperLeft);
    // This finds the sliding panel, not `walls`, though both have the same name: the lookup covers
    // direct children, and the panel made above now lies deeper, inside ContentPanel.
    engine::GameObject* wallsPanel = control->FindChild("Walls");
    engine::GameObject* propsPanel = control->FindChild("Props");
    ASSERT_NE(wallsPanel, nullptr);
    ASSERT_NE(propsPanel, nullptr);
    EXPECT_EQ(walls.Parent(), wallsPanel->FindInDescendants("ContentPanel"));
    EXPECT_EQ(wallsPanel->FindInDescendants("HeaderText")->GetComponent<engine::Text>()->GetText(), "Walls");
    // The width is the 300 passed in. The height difference of 0 goes with the vertical stretch,
    // so the panel is as tall as its parent.
    EXPECT_EQ(engine::RectTransform::Of(*wallsPanel)->SizeDelta(), glm::vec2(300.0f, 0.0f));
    EXPECT_NE(wallsPanel->FindInDescendants("ContentPanel")->GetComponent<engine::ScrollRect>(), nullptr);
    EXPECT_EQ(GroupOf(*wallsPanel).alpha, 0.0f) << "closed until its tab is tapped";

    // The tabs are in the order of the list passed in, so index 1 belongs to "Props". The tap has
    // to open that panel and leave "Walls" closed.
    Tap(Middle(tabs->Child(1)));
    EXPECT_EQ(GroupOf(*propsPanel).alpha, 1.0f);
    EXPECT_TRUE(GroupOf(*propsPanel).blocksRaycasts);
    EXPECT_EQ(GroupOf(*wallsPanel).alpha, 0.0f);

    // The close button is found by its verb, since an instance is named after its template and not
    // after its command.
    engine::GameObject* close = nullptr;
    for (size_t i = 0; i < propsPanel->ChildCount(); ++i) {
        if (auto* element = propsPanel->Child(i).GetComponent<MainButton>();
            element && element->Verb() == "Close")
            close = &propsPanel->Child(i);
    }
    ASSERT_NE(close, nullptr);
    EXPECT_FLOAT_EQ(close->GetComponent<engine::LayoutElement>()->flexibleHeight, 5.0f);
    Tap(Middle(*close));
    EXPECT_EQ(GroupOf(*propsPanel).alpha, 0.0f);
    // Closing hides the panel through its group and does not remove it, so interaction must be off
    // as well as the alpha at 0.
    EXPECT_FALSE(GroupOf(*propsPanel).interactable);
}

TEST_F(GuiFactoryTest, TheMenuLayoutStacksTheMenuRowOverTheContentGroup) {
    engine::GameObject& content = factory.GetPanel("Details");
    // The last two arguments are the shares of the extra content and of the grid: -1 takes the
    // content out of the layout, and 3 becomes the grid's flexible width.
    engine::GameObject& group = factory.CreateGeneralGridMenuSceneUi(
        canvas.Owner(), {Command("Home"), Command("Store")}, {}, core::UIButtonType::MainIconRichButton, 150,
        150, 12, &content, -1, 3);
    engine::GameObject* main = canvas.Owner().FindChild("Main Panel");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(group.Name(), "ContentGroupPanel");
    EXPECT_EQ(group.Parent(), main);
    engine::GameObject* menu = main->FindChild("MenuPanel");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ChildCount(), 2u);
    EXPECT_EQ(menu->Child(0).GetComponent<MainButton>()->Verb(), "Home");
    // A negative ratio lays the content over the main panel, outside the layout.
    EXPECT_EQ(content.Parent(), main);
    EXPECT_TRUE(content.GetComponent<engine::LayoutElement>()->ignoreLayout);
    engine::GameObject* grid = group.FindChild("GridPanel");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->FindChild("GridContentPanel")->ChildCount(), 0u) << "no grid commands: an empty grid";
    EXPECT_NE(grid->GetComponent<engine::ScrollRect>(), nullptr);
    EXPECT_FLOAT_EQ(grid->GetComponent<engine::LayoutElement>()->flexibleWidth, 3.0f);
    // The menu row has its own place in the stack above the group, so the content needs no padding
    // to stay clear of it, unlike in the title layout.
    const auto* padding = &group.GetComponent<engine::VerticalLayoutGroup>()->padding;
    EXPECT_EQ(padding->top, 0);
    EXPECT_EQ(padding->bottom, 0);
}

TEST_F(GuiFactoryTest, TheTitleLayoutLaysItsRowsOverTheTopAndPadsTheContentBelowThem) {
    engine::GameObject& side = factory.GetPanel("Side");
    engine::GameObject& money = factory.GetPanel("Money");
    engine::GameObject& group = factory.CreateGeneralGridTitleSceneUi(
        canvas.Owner(), {Command("Loadout"), Command("Shop")}, {Command("Zone 1"), Command("Zone 2")},
        core::UIButtonType::MainButton, 90, 300, 12, &side, &money, 1, 4);
    engine::GameObject* main = canvas.Owner().FindChild("Main Panel");
    ASSERT_NE(main, nullptr);
    // These rows lie over the main panel and take no part in its layout, so nothing but the
    // group's padding, checked below, keeps the content from running under them.
    for (const char* row : {"MenuPanel", "TitlePanel", "TopRightPanel"}) {
        SCOPED_TRACE(row);
        ASSERT_NE(main->FindChild(row), nullptr);
        EXPECT_TRUE(main->FindChild(row)->GetComponent<engine::LayoutElement>()->ignoreLayout);
    }
    // The menu row has its own button template. The MainButton type passed above applies to the
    // grid's commands.
    EXPECT_EQ(main->FindChild("MenuPanel")->Child(0).Name(), "MainIconRichButton.UIElement(Clone)");
    auto* title = main->FindChild("TitlePanel")->Child(0).GetComponent<engine::Text>();
    EXPECT_EQ(title->GetText(), "Menu.UICanvas");
    ASSERT_NE(title->GetFont(), nullptr);
    EXPECT_EQ(title->GetFont()->Name(), "PrimaryFont");
    EXPECT_EQ(money.Parent(), main->FindChild("TopRightPanel"));
    const auto& padding = group.GetComponent<engine::VerticalLayoutGroup>()->padding;
    // The padding follows the rule of the vertical panel: 125 at the top, and half of it, 62.5
    // rounded down to 62, at the bottom.
    EXPECT_EQ(padding.top, 125);
    EXPECT_EQ(padding.bottom, 62);
    EXPECT_EQ(side.Parent(), &group) << "a ratio of 0 or more puts the content into the group";
    // Here the share is 1, and it counts as height because the group stacks its children
    // vertically.
    EXPECT_FLOAT_EQ(side.GetComponent<engine::LayoutElement>()->flexibleHeight, 1.0f);
    EXPECT_EQ(group.FindChild("GridPanel")->FindChild("GridContentPanel")->ChildCount(), 2u);
}

TEST_F(GuiFactoryTest, AScrollViewAndABackgroundComeWithTheirPackagedParts) {
    engine::GameObject& panel = factory.GetPanel("List");
    engine::GameObject& items = factory.GetVerticalPanel(
        engine::TextAnchor::UpperLeft, core::PivotPresets::TopLeft, 0, 9, std::nullopt, true);
    EXPECT_EQ(&factory.WithScrollbar(panel, items), &panel);
    auto* view = panel.GetComponent<engine::ScrollRect>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->content.Get(), engine::RectTransform::Of(items));
    EXPECT_FLOAT_EQ(view->scrollSensitivity, 50.0f);
    EXPECT_EQ(view->verticalScrollbarVisibility, engine::ScrollbarVisibility::AutoHide);
    // The mask has to clip the items to the panel without drawing its own graphic over the screen.
    EXPECT_FALSE(panel.GetComponent<engine::Mask>()->showMaskGraphic);
    // The fitter lets the list grow to the height its items ask for. With a height fixed to the
    // panel there would be nothing to scroll.
    EXPECT_EQ(items.GetComponent<engine::ContentSizeFitter>()->verticalFit, engine::FitMode::PreferredSize);
    ASSERT_NE(view->verticalScrollbar.Get(), nullptr);
    EXPECT_FLOAT_EQ(view->verticalScrollbar.Get()->Size(), 0.2f);
    EXPECT_EQ(engine::RectTransform::Of(view->verticalScrollbar.Get()->Owner())->SizeDelta(),
              glm::vec2(25.0f, 0.0f));

    engine::GameObject& screen = factory.GetPanel("Screen");
    EXPECT_EQ(&factory.WithImage(screen, ""), &screen);
    ASSERT_EQ(screen.ChildCount(), 1u);
    engine::GameObject& background = screen.Child(0);
    ASSERT_TRUE(background.GetComponent<engine::Image>()->GetSprite().has_value());
    EXPECT_EQ(background.GetComponent<engine::Image>()->GetSprite()->GetTexture()->Name(),
              "MainBackground.Sprite");
    // The picture keeps its proportions and grows until it covers the parent, so on a screen of
    // another shape it extends past two edges instead of leaving bars.
    EXPECT_EQ(background.GetComponent<engine::AspectRatioFitter>()->aspectMode,
              engine::AspectMode::EnvelopeParent);
    EXPECT_TRUE(background.GetComponent<engine::LayoutElement>()->ignoreLayout);
}

TEST_F(GuiFactoryTest, MissingTemplatesAreLoggedOnceAndLeftOut) {
    testing_io::TempFolder empty;
    engine::AssetStore bare(empty.Path(), world.Registry());
    // This factory is built by hand over a store on an empty folder, while the bus and the
    // configurations are the fixture's. The folder, the store and the factory are declared in this
    // order so that each outlives what uses it.
    GuiFactory lacking(world, std::make_shared<UiRepository>(scope, world, bare), bus, provider);
    engine::LogCapture log;
    engine::GameObject& row = lacking.GetPanel("Row");
    // Three rounds through two methods make six requests for the same absent template, yet one log
    // line is expected, so the note of what was reported is shared by both methods.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(
            lacking.AddButtonTo(Command("Play"), row, core::UIButtonType::TabButton, 90.0f, 0.0f, false),
            nullptr);
        EXPECT_EQ(lacking.GetButton(Command("Play"), {}, core::UIButtonType::TabButton, true, false),
                  nullptr);
    }
    EXPECT_EQ(log.Count("GuiFactory: no interface template TabButton.UIElement; what needs it is left out"),
              1u);
    // A failed request must not leave an empty or half-built child in the row.
    EXPECT_EQ(row.ChildCount(), 0u);
    engine::GameObject& list = lacking.GetPanel("List");
    // The scroll view itself is made of components, so it works without a template. The packaged
    // bar is the part that is left out.
    EXPECT_NE(lacking.WithScrollbar(row, list).GetComponent<engine::ScrollRect>(), nullptr)
        << "without its bar";
    // The sliding control, in contrast, cannot be built without its templates, so the result is
    // null and the caller has to check for it.
    EXPECT_EQ(lacking.GetSlidingPanelItemsControl(300.0f, {&list}, core::AnchorPresets::VertStretchRight),
              nullptr);
}

}  // namespace
}  // namespace tarnwell::ui
