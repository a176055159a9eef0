/*
 * Builds interface objects in code: panels, texts, pictures, buttons, tabs that open sliding
 * panels, and whole screen layouts. The small builders return objects without a parent, and the
 * larger ones append them to each other and then set anchors and layout weights. Buttons,
 * scrollbars and sliding panels come from templates through Instance, which may give null, so what
 * depends on them is left out or the call returns null. Commands are connected to buttons in
 * InitialiseButton, and the tabs share one list of sliding panels so that opening one can close
 * the others. The screen builders end by rebuilding the layout.
 */
#include "ui/GuiFactory.h"

#include "core/commands/DelegateCommand.h"
#include "core/config/Config.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "core/settings/UIElementOverrideSettings.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UiElement.h"

#include <algorithm>
#include <utility>

namespace tarnwell::ui {
namespace {

// Fixed for every grid, as GetGridPanel has no parameter for spacing.
constexpr glm::vec2 kGridSpacing{12.0f, 12.0f};

// The vertical position is always the middle. Left leaves the switch and reaches the last return,
// which also serves a value outside the enumeration.
engine::TextAnchor AnchorOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Right:
            return engine::TextAnchor::MiddleRight;
        case TextAlignment::Center:
            return engine::TextAnchor::MiddleCenter;
        case TextAlignment::Left:
            break;
    }
    return engine::TextAnchor::MiddleLeft;
}

// Differs from AppendKeepingPlacement only in the flag passed to SetParent. A caller that needs an
// exact rectangle sets it after parenting, not before.
void Append(engine::GameObject& child, engine::GameObject& parent) {
    child.SetParent(&parent, false);
}

void AppendKeepingPlacement(engine::GameObject& child, engine::GameObject& parent) {
    child.SetParent(&parent, true);
}

engine::RectTransform& RectOf(engine::GameObject& object) {
    return engine::RectTransform::Ensure(object);
}

// Reuses the element if there is one, so it can be called repeatedly on the same object and on
// content that a caller has already given layout values.
engine::LayoutElement& LayoutOf(engine::GameObject& object) {
    if (auto* layout = object.GetComponent<engine::LayoutElement>())
        return *layout;
    return object.AddComponent<engine::LayoutElement>();
}

// Always adds a new Image, so it is meant for an object that has none yet. Without a sprite the
// Image stays, but empty.
engine::Image& PictureOf(engine::GameObject& object, const core::Picture& sprite) {
    auto& picture = object.AddComponent<engine::Image>();
    if (sprite)
        picture.SetSprite(*sprite);
    picture.preserveAspect = true;
    return picture;
}

/// The room a control's tab column takes from its edge: its inset, a tab and a gap as wide as the inset.
float TabColumnWidth(const engine::GameObject& buttons, const engine::GameObject& tab) {
    const auto* column = engine::RectTransform::Of(buttons);
    const auto* tabRect = engine::RectTransform::Of(tab);
    if (column == nullptr || tabRect == nullptr)
        return 0.0f;
    // The right offset is negative when the column is inset, hence the sign change, and the larger
    // inset counts. With offsets of 10 and -6 and a tab 80 wide, the inset is 10 and the result 2
    // * 10 + 80 = 100.
    const float inset = std::max(column->OffsetMin().x, -column->OffsetMax().x);
    return 2.0f * inset + tabRect->SizeDelta().x;
}

// Walks the whole tree below the object, not counting the object itself. found ends as the last
// match visited, so it means something only when count is 1. The caller must start count at 0,
// because the recursion adds to it.
void CountNamed(engine::GameObject& object, std::string_view name, engine::GameObject*& found, int& count) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        engine::GameObject& child = object.Child(i);
        if (child.Name() == name) {
            found = &child;
            ++count;
        }
        CountNamed(child, name, found, count);
    }
}

// The panel is identified by its name alone; the other three payload values are null.
void RaisePanelEvent(core::IEventManager& events, core::EventType event, const std::string& name) {
    events.TriggerEvent(event,
                        std::make_shared<core::UiElementEventPayload>(name, nullptr, nullptr, nullptr));
}

/// A command whose action raises `event` naming the panel given as its parameter.
std::shared_ptr<core::ICommand> PanelCommand(const std::string& verb, core::EventType event,
                                             const std::shared_ptr<core::IEventManager>& bus) {
    // Held weakly, so a button that outlives the event bus neither keeps it alive nor fails: the
    // action then does nothing.
    std::weak_ptr<core::IEventManager> weak = bus;
    auto action = [weak, event](std::any parameter) {
        auto events = weak.lock();
        // The parameter must hold exactly a std::string. A string literal put into the std::any
        // would be stored as a const char* and the command would silently do nothing.
        const auto* name = std::any_cast<std::string>(&parameter);
        if (events && name != nullptr)
            RaisePanelEvent(*events, event, *name);
    };
    return std::make_shared<core::DelegateCommand<std::any>>(verb, std::move(action), nullptr, "", nullptr,
                                                             "", std::any(), true, false);
}

/// A tab's command: opens the sliding panel named by its parameter, sliding away the other open
/// ones (on a narrow screen the two edges' panels would lie over each other), or closes it when it
/// is open already.
std::shared_ptr<core::ICommand> TabCommand(
    const std::string& verb, std::weak_ptr<const std::vector<engine::Handle<engine::GameObject>>> panels,
    const std::shared_ptr<core::IEventManager>& bus) {
    std::weak_ptr<core::IEventManager> weak = bus;
    // The list is read when the tab is pressed, not when the command is made, so a tab also knows
    // the panels added after it. It is held weakly as well: once the factory's list is gone, the
    // press has no effect.
    auto action = [weak, panels = std::move(panels)](std::any parameter) {
        auto events = weak.lock();
        auto sliding = panels.lock();
        const auto* name = std::any_cast<std::string>(&parameter);
        if (!events || !sliding || name == nullptr)
            return;
        bool wasOpen = false;
        for (const auto& handle : *sliding) {
            engine::GameObject* panel = handle.Get();
            // A panel that no longer exists or has no UiElement is passed over, as is one that is
            // not open.
            const auto* element = panel != nullptr ? panel->GetComponent<UiElement>() : nullptr;
            if (element == nullptr || !element->IsOpen())
                continue;
            // With A open, pressing the tab of B closes A here and opens B below. Pressing the tab
            // of A sets wasOpen instead, and A is closed below.
            if (panel->Name() == *name)
                wasOpen = true;
            else
                RaisePanelEvent(*events, core::EventType::CloseUIElement, panel->Name());
        }
        // Raised after the loop, so the other panels have been told to close before this one
        // opens.
        RaisePanelEvent(*events, wasOpen ? core::EventType::CloseUIElement : core::EventType::OpenUIElement,
                        *name);
    };
    return std::make_shared<core::DelegateCommand<std::any>>(verb, std::move(action), nullptr, "", nullptr,
                                                             "", std::any(), true, false);
}

constexpr float kBackgroundAspect = 2.0f;
// Used for both width and height, so command thumbnails are square.
constexpr int kThumbnailSize = 64;
constexpr float kScrollSensitivity = 50.0f;
constexpr float kScrollbarHandleSize = 0.2f;
// Black at 30 percent opacity, laid behind the item and the details in GetDetailsItemPanel.
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.3f};

}  // namespace

// Each service may be null. The methods test for that where they use one and leave out what it
// would have supplied; without an event bus the panel commands do nothing.
GuiFactory::GuiFactory(engine::World& world, std::shared_ptr<core::IUiRepository> uiRepository,
                       std::shared_ptr<core::IEventManager> eventManager,
                       std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                       std::shared_ptr<core::ISpriteRepository> spriteRepository,
                       std::shared_ptr<core::ISnapshotFactory> snapshotFactory)
    : world_(world),
      uiRepository_(std::move(uiRepository)),
      eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)),
      spriteRepository_(std::move(spriteRepository)),
      snapshotFactory_(std::move(snapshotFactory)) {}

// Null when there is no repository or no such template, so callers have to check. The insert runs
// only for a missing template and succeeds only the first time, which limits the warning to one
// for each name.
engine::GameObject* GuiFactory::Instance(const std::string& templateName) {
    engine::GameObject* instance = uiRepository_ ? uiRepository_->GetPrefabInstance(templateName) : nullptr;
    if (instance == nullptr && reportedMissing_.insert(templateName).second)
        engine::Log::Warning("GuiFactory: no interface template {0}; what needs it is left out",
                             templateName);
    return instance;
}

// ----- panels -----

engine::GameObject& GuiFactory::GetOverlayPanel(const std::string& name) {
    // The base of the other panels. It has no parent yet, and its anchors run from corner to
    // corner, so it takes the size of whatever it is appended to.
    engine::GameObject& panel = world_.CreateGameObject(name);
    auto& rect = engine::RectTransform::Ensure(panel);
    panel.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    panel.GetTransform().SetLocalScale(glm::vec3(1.0f));
    panel.GetTransform().SetPosition(glm::vec3(0.0f));
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    // Exactly over the parent: the default rectangle size would make every stretched panel
    // overhang its parent by half of it on each side, cutting off the screen's edge rows.
    rect.SetSizeDelta({0.0f, 0.0f});
    return panel;
}

engine::GameObject& GuiFactory::GetPanel(const std::string& name) {
    return GetOverlayPanel(name);
}

// The arguments have no effect: this returns a plain stretched panel named "Panel", without a
// layout group.
engine::GameObject& GuiFactory::GetPanel(engine::TextAnchor /*anchor*/, core::PivotPresets /*pivot*/,
                                         int /*padding*/, int /*spacing*/,
                                         std::optional<int> /*paddingTopAndBottom*/) {
    return GetOverlayPanel("Panel");
}

engine::GameObject& GuiFactory::GetHorizontalPanel(engine::TextAnchor anchor, bool forceExpandWidth,
                                                   core::PivotPresets pivot, int padding, int spacing,
                                                   std::optional<int> paddingTopAndBottom,
                                                   bool forceExpandHeight) {
    engine::GameObject& panel = GetOverlayPanel("Panel");
    auto& group = panel.AddComponent<engine::HorizontalLayoutGroup>();
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childAlignment = anchor;
    // An explicit 0 counts as given. A padding of 9 with 0 for top and bottom yields 9 at the
    // sides and none above or below, while leaving the value out yields 9 all round.
    const int vertical = paddingTopAndBottom.value_or(padding);
    group.padding = engine::RectOffset{padding, padding, vertical, vertical};
    group.spacing = static_cast<float>(spacing);
    group.childForceExpandHeight = forceExpandHeight;
    group.childForceExpandWidth = forceExpandWidth;
    // Not null, because GetOverlayPanel has already made sure of the rectangle.
    auto& rect = *engine::RectTransform::Of(panel);
    core::PanelRectExtensions::SetPivot(rect, pivot);
    core::PanelRectExtensions::SetAnchor(rect, core::AnchorPresets::StretchAll, 0, 0);
    return panel;
}

// The pivot is ignored here, unlike in GetHorizontalPanel. Children are not stretched in height; a
// caller that wants that turns it on afterwards, as GetVerticalImageAndLabelPanel does.
engine::GameObject& GuiFactory::GetVerticalPanel(engine::TextAnchor anchor, core::PivotPresets /*pivot*/,
                                                 int padding, int spacing,
                                                 std::optional<int> paddingTopAndBottom,
                                                 bool forceExpandWidth) {
    engine::GameObject& panel = GetOverlayPanel("Panel");
    auto& group = panel.AddComponent<engine::VerticalLayoutGroup>();
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childAlignment = anchor;
    // Integer division: the bottom takes half the top's padding, rounded toward zero.
    const int top = paddingTopAndBottom.value_or(padding);
    // The 125 passed for the title scene becomes 125 at the top and 62 at the bottom. Without a
    // value, both are the general padding.
    const int bottom = paddingTopAndBottom ? *paddingTopAndBottom / 2 : padding;
    group.padding = engine::RectOffset{padding, padding, top, bottom};
    group.spacing = static_cast<float>(spacing);
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = forceExpandWidth;
    return panel;
}

engine::GameObject& GuiFactory::GetGridPanel(engine::TextAnchor alignMent, int cellHeight, int cellWidth,
                                             int padding, int paddingTopAndBottom) {
    engine::GameObject& panel = GetOverlayPanel("Panel");
    auto& group = panel.AddComponent<engine::GridLayoutGroup>();
    group.childAlignment = alignMent;
    group.padding = engine::RectOffset{padding, padding, paddingTopAndBottom, paddingTopAndBottom};
    group.spacing = kGridSpacing;
    // The parameters come height first, but the cell size takes width first.
    group.cellSize = {static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
    return panel;
}

// ----- texts and pictures -----

engine::GameObject& GuiFactory::GetText(const std::string& toString, TextAlignment textAlignment, int size) {
    // The object is named after its text, so a caller that looks it up by name has to use the text
    // it was created with.
    engine::GameObject& object = world_.CreateGameObject(toString);
    engine::RectTransform::Ensure(object);
    auto& text = object.AddComponent<engine::Text>();
    text.SetAlignment(AnchorOf(textAlignment));
    // 0 means no size of its own and leaves the component's default.
    if (size != 0)
        text.SetFontSize(static_cast<float>(size));
    text.SetText(toString);
    return object;
}

// Without a sprite the object is still made, with an empty Image. With ignoreLayout set, a layout
// group above it leaves its place to the anchors.
engine::GameObject& GuiFactory::GetImage(const core::Picture& sprite, bool ignoreLayout,
                                         core::AnchorPresets anchor) {
    engine::GameObject& object = world_.CreateGameObject("Image");
    auto& rect = engine::RectTransform::Ensure(object);
    auto& picture = object.AddComponent<engine::Image>();
    if (sprite)
        picture.SetSprite(*sprite);
    picture.preserveAspect = true;
    core::PanelRectExtensions::SetAnchor(rect, anchor, 0, 0);
    if (ignoreLayout)
        object.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    return object;
}

// Adds the background as a child and returns the same panel. Without the sprite repository or the
// sprite, the background remains as an empty Image.
engine::GameObject& GuiFactory::WithImage(engine::GameObject& panel,
                                          const std::string& particleEffectPrefab) {
    engine::GameObject& background = world_.CreateGameObject("Image");
    auto& rect = RectOf(background);
    auto& picture = background.AddComponent<engine::Image>();
    if (core::Picture sprite =
            spriteRepository_ ? spriteRepository_->GetImage("MainBackground.Sprite") : nullptr)
        picture.SetSprite(*sprite);
    AppendKeepingPlacement(background, panel);
    auto& fitter = background.AddComponent<engine::AspectRatioFitter>();
    fitter.aspectMode = engine::AspectMode::EnvelopeParent;
    fitter.aspectRatio = kBackgroundAspect;
    // Keeps a layout group on the panel from treating the background as one more item in its row
    // or column.
    LayoutOf(background).ignoreLayout = true;
    // Comes after parenting, since the anchors and zero offsets are relative to the parent.
    StretchAll(rect);
    if (!particleEffectPrefab.empty()) {
        if (engine::GameObject* effect = Instance(particleEffectPrefab))
            AppendKeepingPlacement(*effect, panel);
    }
    return panel;
}

// Turns panel into the scrolling view and listPanel into what it scrolls. It does not parent the
// list: GetCommonGridPanel does that beforehand, GetSlidingPanelItemsControl afterwards.
engine::GameObject& GuiFactory::WithScrollbar(engine::GameObject& panel, engine::GameObject& listPanel) {
    auto& view = panel.AddComponent<engine::ScrollRect>();
    view.movementType = engine::MovementType::Elastic;
    view.vertical = true;
    view.horizontal = false;
    view.inertia = true;
    view.scrollSensitivity = kScrollSensitivity;
    view.content = &RectOf(listPanel);
    view.verticalScrollbarVisibility = engine::ScrollbarVisibility::AutoHide;
    // The Mask added next goes with an Image on the same object. One is added only if the panel
    // has none, so a picture that is already there is kept.
    if (panel.GetComponent<engine::Image>() == nullptr)
        panel.AddComponent<engine::Image>();
    panel.AddComponent<engine::Mask>().showMaskGraphic = false;
    auto& fitter = listPanel.AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::FitMode::Unconstrained;
    // The list takes the height its content asks for, while its width is left to the anchors.
    // Otherwise a long list would not become taller than its view.
    fitter.verticalFit = engine::FitMode::PreferredSize;
    engine::GameObject* bar = Instance("Scrollbar.UIElement");
    // Without the template the view still scrolls; it just has no bar.
    if (bar == nullptr)
        return panel;
    AppendKeepingPlacement(*bar, panel);
    auto& rect = RectOf(*bar);
    rect.SetAnchorMin({1.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0.0f, -30.0f});
    bar->GetTransform().SetLocalPosition({25.0f, 0.0f, 0.0f});
    bar->GetTransform().SetPosition(glm::vec3(0.0f));
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    // Has to come last. Both anchors lie on the right edge, so the zero offsets above leave the
    // bar no width at all. This gives it 25, and the 0 keeps it as high as the panel.
    rect.SetSizeDelta({25.0f, 0.0f});
    if (auto* scrollbar = bar->GetComponentInChildren<engine::Scrollbar>(true)) {
        scrollbar->SetSize(kScrollbarHandleSize);
        view.verticalScrollbar = scrollbar;
    }
    return panel;
}

// Returns a row with no parent that holds the picture on the left and the label on the right.
// Spare width is shared 1 to 5 between them, through the flexible widths.
engine::GameObject& GuiFactory::GetHorizontalImageAndLabelPanel(const core::Picture& sprite,
                                                                const std::string& text) {
    engine::GameObject& picturePanel = GetOverlayPanel("Panel");
    auto& pictureLayout = LayoutOf(picturePanel);
    pictureLayout.preferredHeight = 65.0f;
    pictureLayout.flexibleWidth = 1.0f;
    PictureOf(picturePanel, sprite);
    engine::GameObject& row =
        GetHorizontalPanel(engine::TextAnchor::MiddleCenter, true, core::PivotPresets::MiddleCenter, 30, 30,
                           std::nullopt, false);
    Append(picturePanel, row);
    // The row was created without this and needs it so that the picture and the label fill its
    // height.
    row.GetComponent<engine::HorizontalLayoutGroup>()->childForceExpandHeight = true;
    StretchAll(RectOf(row));
    engine::GameObject& labelPanel = GetOverlayPanel("Panel");
    labelPanel.AddComponent<engine::VerticalLayoutGroup>();
    LayoutOf(labelPanel).flexibleWidth = 5.0f;
    engine::GameObject& label = GetText(text, TextAlignment::Left, 0);
    // GetText always adds a Text, so the pointer can be used without a check.
    auto* labelText = label.GetComponent<engine::Text>();
    labelText->SetAutoSizing(true);
    labelText->SetFontSizeMin(15.0f);
    labelText->SetMargin({0.0f, 0.0f, 50.0f, 0.0f});
    Append(label, labelPanel);
    StretchAll(RectOf(label));
    Append(labelPanel, row);
    return row;
}

// The upright counterpart of the row above: picture over label in a column, with spare height
// shared 1 to 2. The picture sits in a holder of its own, which carries the layout weights.
engine::GameObject& GuiFactory::GetVerticalImageAndLabelPanel(const core::Picture& sprite,
                                                              const std::string& text) {
    engine::GameObject& holder = GetOverlayPanel("Panel");
    auto& holderLayout = LayoutOf(holder);
    holderLayout.flexibleWidth = 1.0f;
    holderLayout.flexibleHeight = 1.0f;
    engine::GameObject& picture = GetOverlayPanel("Panel");
    PictureOf(picture, sprite);
    AppendKeepingPlacement(picture, holder);
    engine::GameObject& column = GetVerticalPanel(
        engine::TextAnchor::MiddleCenter, core::PivotPresets::MiddleCenter, 0, 15, std::nullopt, true);
    Append(holder, column);
    // Set afterwards because GetVerticalPanel always turns it off and has no parameter for it.
    column.GetComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = true;
    StretchAll(RectOf(column));
    engine::GameObject& labelHolder = GetOverlayPanel("Panel");
    auto& labelLayout = LayoutOf(labelHolder);
    labelLayout.flexibleWidth = 5.0f;
    labelLayout.flexibleHeight = 2.0f;
    engine::GameObject& label = GetText(text, TextAlignment::Left, 0);
    auto* labelText = label.GetComponent<engine::Text>();
    labelText->SetAutoSizing(true);
    labelText->SetFontSizeMin(20.0f);
    labelText->SetWeight(700);
    labelText->SetStyle(engine::kFontStyleBold | engine::kFontStyleItalic);
    labelText->SetAlignment(engine::TextAnchor::MiddleCenter);
    labelText->SetMargin({50.0f, 0.0f, 50.0f, 25.0f});
    Append(label, labelHolder);
    StretchAll(RectOf(label));
    Append(labelHolder, column);
    return column;
}

// Puts the item in a shaded panel on the left and the details under each other in a shaded panel
// on the right, then returns the row around both. The item and the details are moved into it, not
// copied.
engine::GameObject& GuiFactory::GetDetailsItemPanel(engine::GameObject& item,
                                                    const core::GameObjects& details) {
    engine::GameObject& itemPanel = GetHorizontalPanel(
        engine::TextAnchor::MiddleCenter, true, core::PivotPresets::MiddleCenter, 0, 0, std::nullopt, true);
    itemPanel.SetName("ItemPanel");
    itemPanel.AddComponent<engine::Image>().SetColor(kShade);
    auto& itemLayout = LayoutOf(itemPanel);
    itemLayout.preferredHeight = 200.0f;
    itemLayout.preferredWidth = 200.0f;
    Append(item, itemPanel);
    engine::GameObject& row = GetHorizontalPanel(
        engine::TextAnchor::MiddleCenter, true, core::PivotPresets::MiddleCenter, 0, 12, std::nullopt, false);
    auto* rowGroup = row.GetComponent<engine::HorizontalLayoutGroup>();
    // The row was made with a padding of 0, so this insets the sides and leaves top and bottom at
    // 0.
    rowGroup->padding.left = 30;
    rowGroup->padding.right = 30;
    Append(itemPanel, row);
    rowGroup->childForceExpandHeight = true;
    StretchAll(RectOf(row));
    engine::GameObject& detailsPanel = GetVerticalPanel(
        engine::TextAnchor::MiddleLeft, core::PivotPresets::MiddleCenter, 5, 0, std::nullopt, true);
    detailsPanel.SetName("DetailsPanel");
    detailsPanel.AddComponent<engine::Image>().SetColor(kShade);
    LayoutOf(detailsPanel).flexibleWidth = 4.0f;
    for (engine::GameObject* detail : details) {
        // Null entries are skipped, so a caller can pass on the result of a builder that gave
        // nothing.
        if (detail != nullptr)
            Append(*detail, detailsPanel);
    }
    Append(detailsPanel, row);
    return row;
}

engine::GameObject& GuiFactory::Get(const engine::GameObject& objectToInstansiate) {
    return world_.Instantiate(objectToInstansiate);
}

// Lays a rectangle exactly over its parent. The offsets are measured from the anchors, so they are
// set to zero after the anchors are in place.
void GuiFactory::StretchAll(engine::RectTransform& rect) {
    core::PanelRectExtensions::SetAnchor(rect, core::AnchorPresets::StretchAll, 0, 0);
    core::PanelRectExtensions::SetPivot(rect, core::PivotPresets::BottomLeft);
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}

// ----- buttons -----

engine::GameObject* GuiFactory::AddButtonTo(const std::shared_ptr<core::ICommand>& item,
                                            engine::GameObject& panel, core::UIButtonType buttonType,
                                            float preferedHeight, float preferedWidth,
                                            bool enableParticleEffect) {
    // Makes a button from the template of its type, places it in the panel and connects the
    // command, which must not be null. Returns null if the template is missing, and the panel is
    // then unchanged.
    engine::GameObject* instance = Instance(core::UIButtonTemplate(buttonType));
    if (instance == nullptr)
        return nullptr;
    Append(*instance, panel);
    auto& layout = instance->AddComponent<engine::LayoutElement>();
    layout.preferredHeight = preferedHeight;
    // 0 leaves the width to the template and the group.
    if (preferedWidth != 0.0f)
        layout.preferredWidth = preferedWidth;
    const core::IPrefabConfiguration* config =
        configProvider_ ? configProvider_->GetConfigFor(instance) : nullptr;
    // A template with an interface element is set up through it, and its command gets an empty
    // parameter. A plain Button only gets the click; the listener shares ownership of the command
    // and so keeps it alive.
    if (auto* element = instance->GetComponent<core::IUiElement>()) {
        InitialiseButton(item, enableParticleEffect, *element, config, std::any());
    } else if (auto* button = instance->GetComponent<engine::Button>()) {
        button->onClick.AddListener([item] { item->Execute(nullptr); });
    }
    return instance;
}

// Unlike AddButtonTo, this leaves the parenting to the caller, passes a parameter to the command,
// looks for the element among the children as well, and connects previews to press and release.
engine::GameObject* GuiFactory::GetButton(const std::shared_ptr<core::ICommand>& item,
                                          std::any commandParameter, core::UIButtonType buttonType,
                                          bool withSound, bool withParticles) {
    engine::GameObject* instance = Instance(core::UIButtonTemplate(buttonType));
    if (instance == nullptr)
        return nullptr;
    if (auto* text = instance->GetComponentInChildren<engine::Text>())
        text->SetText(item->Verb());
    if (auto* element = instance->GetComponentInChildren<core::IUiElement>()) {
        // The settings are looked up for the whole instance, even when the element was found on a
        // child of it.
        const core::IPrefabConfiguration* config =
            configProvider_ ? configProvider_->GetConfigFor(instance) : nullptr;
        element->SetSoundEnabled(withSound);
        InitialiseButton(item, withParticles, *element, config, std::move(commandParameter));
    } else if (auto* button = instance->GetComponent<engine::Button>()) {
        button->onClick.AddListener([item, commandParameter] { item->Execute(commandParameter); });
    }
    auto& trigger = instance->AddComponent<engine::EventTrigger>();
    // Previews exist on the typed commands of the general object type only.
    std::weak_ptr<core::IApplicationCommand<std::any>> weak =
        std::dynamic_pointer_cast<core::IApplicationCommand<std::any>>(item);
    // For a command of another type the cast gave null, so weak is empty and pressing starts no
    // preview. The weak pointer also keeps the trigger from prolonging the command's life. The
    // preview gets an empty value, not the button's parameter.
    trigger.AddListener(engine::EventTriggerType::PointerDown, [weak](engine::PointerEventData&) {
        if (auto command = weak.lock())
            command->PreviewStart(std::any());
    });
    trigger.AddListener(engine::EventTriggerType::PointerUp, [weak](engine::PointerEventData&) {
        if (auto command = weak.lock())
            command->PreviewStop(std::any());
    });
    return instance;
}

// Works in three steps whose order matters: the command's own values, then the configured
// overrides on top of them, then Initialise. An override moved before the first step would be
// overwritten by it.
void GuiFactory::InitialiseButton(const std::shared_ptr<core::ICommand>& item, bool enableParticleEffect,
                                  core::IUiElement& buttonUiElement, const core::IPrefabConfiguration* config,
                                  std::any commandParameter) {
    const std::string verb = item->Verb();
    // The element has to be a button kind. ProgressUiElement, for one, throws std::logic_error
    // from SetVerb and Initialise.
    buttonUiElement.SetVerb(verb);
    buttonUiElement.SetCommand(item, std::move(commandParameter));
    std::weak_ptr<core::ICommand> weak = item;
    // The binding asks the command each time it is evaluated, so a verb that changes later can
    // show. Once the command is gone the text is empty.
    buttonUiElement.SetDisplayTextBinding([weak](const core::IUiElement&) {
        auto command = weak.lock();
        return command ? command->Verb() : std::string();
    });
    buttonUiElement.SetDescriptionText(item->Description());
    buttonUiElement.SetImage(item->Image(), {}, {});
    buttonUiElement.SetMetaData(item->MetaData());
    buttonUiElement.SetRichDescription(item->RichDescription());
    buttonUiElement.SetMessage(item->Message());
    // Read once while the button is built; a later change of IsEnabled does not pass through here.
    buttonUiElement.SetIsLocked(!item->IsEnabled());
    buttonUiElement.SetParticleEffect(enableParticleEffect, "Default");
    // Both conditions have to hold before the settings are read. Otherwise the button keeps the
    // values taken from the command.
    if (config != nullptr && config->HasConfiguration(core::Config::UIElementOverrideConfig)) {
        const auto& overrides = config->GetConfigurationValue<core::UIElementOverrideSettings>(
            core::Config::UIElementOverrideConfig);
        buttonUiElement.DropShadow(overrides.DropShadow);
        // The verb's own style replaces the one for every verb.
        if (auto it = overrides.DisplayStyleOverrides.find("Default");
            it != overrides.DisplayStyleOverrides.end())
            buttonUiElement.SetStyleOverrides(it->second);
        // For a verb "Fire" with entries under both "Default" and "Fire", both are applied in that
        // order, so the entry for the verb has the last word.
        if (auto it = overrides.DisplayStyleOverrides.find(verb); it != overrides.DisplayStyleOverrides.end())
            buttonUiElement.SetStyleOverrides(it->second);
        if (auto it = overrides.ImageCommandOverrides.find(verb);
            it != overrides.ImageCommandOverrides.end() && snapshotFactory_) {
            // The command's own image, set above, stays if no snapshot could be made.
            if (auto thumbnail = snapshotFactory_->CreateSnapshot(it->second, kThumbnailSize, kThumbnailSize))
                buttonUiElement.SetImage(std::make_shared<engine::Sprite>(std::move(*thumbnail)), {}, {});
        }
        // Replaces the binding that shows the command's verb.
        if (auto it = overrides.DisplayTextOverides.find(verb); it != overrides.DisplayTextOverides.end())
            buttonUiElement.SetDisplayTextBinding(it->second);
        if (auto it = overrides.MessageTextOverides.find(verb); it != overrides.MessageTextOverides.end())
            buttonUiElement.SetMessageBinding(it->second);
    }
    // Comes last, when the command, texts, image and overrides are in place.
    buttonUiElement.Initialise();
}

// ----- tabs of sliding panels -----

engine::GameObject* GuiFactory::OnlyDescendant(engine::GameObject& root, std::string_view name) {
    // Guards against templates that have changed: none and several are both errors, logged with
    // the number found, and both give null. An arbitrary pick among several could fill the wrong
    // object.
    engine::GameObject* found = nullptr;
    int count = 0;
    CountNamed(root, name, found, count);
    if (count == 1)
        return found;
    engine::Log::Error("GuiFactory: {0} needs exactly one {1}, it has {2}", root.Name(), name, count);
    return nullptr;
}

// The width has no effect here; GetSlidingPanelItemsControl sets it once the panel has its parent.
// Any anchor other than VertStretchLeft takes the right-hand template.
engine::GameObject* GuiFactory::GetSlidingPanel(float /*width*/, const std::string& name,
                                                core::AnchorPresets anchor) {
    engine::GameObject* panel =
        Instance(anchor == core::AnchorPresets::VertStretchLeft ? "SlidingPanelLeft.UIElement"
                                                                : "SlidingPanelRight.UIElement");
    if (panel == nullptr)
        return nullptr;
    core::PanelRectExtensions::SetAnchor(RectOf(*panel), anchor, 0, 0);
    // The name is what the panel events carry and what TabCommand compares, so it has to match the
    // parameter given to the tab.
    panel->SetName(name);
    return panel;
}

engine::GameObject* GuiFactory::GetSlidingPanelItemsControl(float width, const core::GameObjects& panels,
                                                            core::AnchorPresets anchor) {
    // Builds one control with a tab and a sliding panel for each list. An empty collection gives a
    // control without tabs, and null entries are skipped.
    engine::GameObject* control = Instance("SlidingPanelControl.UIElement");
    if (control == nullptr)
        return nullptr;
    // A malformed template leaves nothing half-built behind.
    auto fail = [this, control]() -> engine::GameObject* {
        // Destroying the control also takes down the tabs and sliding panels already appended to
        // it. TabCommand skips list entries whose object no longer exists.
        world_.Destroy(*control);
        return nullptr;
    };
    engine::GameObject* buttons = OnlyDescendant(*control, "ButtonsPanel");
    if (buttons == nullptr)
        return fail();
    if (auto* group = buttons->GetComponent<engine::VerticalLayoutGroup>())
        group->childAlignment = anchor == core::AnchorPresets::VertStretchLeft
                                    ? engine::TextAnchor::UpperLeft
                                    : engine::TextAnchor::UpperRight;
    for (engine::GameObject* listPanel : panels) {
        if (listPanel == nullptr)
            continue;
        // Copied once and used as the tab's verb and parameter, the sliding panel's name and the
        // header text. The lists need different names, since the tabs tell panels apart by name.
        const std::string name = listPanel->Name();
        engine::GameObject* tab = GetButton(TabCommand(name, slidingPanels_, eventManager_), std::any(name),
                                            core::UIButtonType::TabButton, true, false);
        if (tab == nullptr)
            return fail();
        auto& group = tab->AddComponent<engine::CanvasGroup>();
        // These settings belong to the tab itself and not to a group above it, so the tab can be
        // pressed whatever state the control's own group is in.
        group.blocksRaycasts = true;
        group.ignoreParentGroups = true;
        group.interactable = true;
        AppendKeepingPlacement(*tab, *buttons);
        engine::GameObject* sliding = GetSlidingPanel(width, name, anchor);
        if (sliding == nullptr)
            return fail();
        // Parented first, so that a failure below takes it down with the control.
        AppendKeepingPlacement(*sliding, *control);
        // TabCommand reads the open state from a UiElement on this object and passes over a panel
        // without one.
        if (uiRepository_)
            uiRepository_->AsUiElement(*sliding);
        engine::GameObject* content = OnlyDescendant(*sliding, "ContentPanel");
        engine::GameObject* header = OnlyDescendant(*sliding, "HeaderText");
        if (content == nullptr || header == nullptr)
            return fail();
        if (auto* text = header->GetComponent<engine::Text>())
            text->SetText(name);
        WithScrollbar(*content, *listPanel);
        AppendKeepingPlacement(*listPanel, *content);
        auto& listRect = RectOf(*listPanel);
        // Hung from the top of its view, so that a long list opens at its first entry.
        listRect.SetAnchorMin({0.0f, 1.0f});
        listRect.SetAnchorMax({1.0f, 1.0f});
        listRect.SetPivot({0.5f, 1.0f});
        listRect.SetAnchoredPosition({0.0f, 0.0f});
        listRect.SetOffsetMax({0.0f, 0.0f});
        listRect.SetOffsetMin({0.0f, 0.0f});
        // The parameter is the panel's name, which is what PanelCommand needs to raise its event.
        engine::GameObject* close =
            GetButton(PanelCommand("Close", core::EventType::CloseUIElement, eventManager_), std::any(name),
                      core::UIButtonType::MainButton, true, false);
        // A missing button template is not a failure here: the panel goes without a close button
        // and can still be closed with its tab.
        if (close != nullptr) {
            LayoutOf(*close).flexibleHeight = 5.0f;
            AppendKeepingPlacement(*close, *sliding);
        }
        auto& slidingRect = RectOf(*sliding);
        // The width is set now that the panel has its parent. The 0 leaves the height to the
        // anchors.
        slidingRect.SetSizeDelta({width, 0.0f});
        // Beside the tabs rather than over them, so that they stay at hand to switch or close it.
        const float beside = TabColumnWidth(*buttons, *tab);
        // The shift points away from the edge the panel belongs to. With a tab column of 100, a
        // left panel moves by 100 and a right one by -100.
        slidingRect.SetAnchoredPosition(
            {anchor == core::AnchorPresets::VertStretchLeft ? beside : -beside, 0.0f});
        // Recorded only once the panel is complete, so a failure above never leaves it in the list
        // that the tabs read.
        slidingPanels_->emplace_back(sliding);
    }
    return control;
}

// ----- screen layouts -----

engine::GameObject& GuiFactory::MainPanel(engine::GameObject& canvas, int padding) {
    // The 0 for top and bottom is an explicit value, so the padding applies to the sides alone.
    // The rows inside are 9 apart.
    engine::GameObject& main =
        GetVerticalPanel(engine::TextAnchor::UpperLeft, core::PivotPresets::TopLeft, padding, 9, 0, true);
    Append(main, canvas);
    main.SetName("Main Panel");
    return main;
}

engine::GameObject& GuiFactory::CreateGeneralMenuSceneUi(
    engine::GameObject& canvas, engine::GameObject& mainContent,
    const core::Commands& topLevelNavigationCommands, core::UIButtonType /*buttonType*/, int /*cellHeight*/,
    int /*cellWidth*/, int padding, engine::GameObject* contentPanel, int contentRatio, int gridRatio) {
    // Stacks a menu row over the content in the main panel. The button type and cell sizes have no
    // effect here: the menu always uses MainButton, 90 high and with its width left to the
    // template.
    engine::GameObject& main = MainPanel(canvas, padding);
    engine::GameObject& menu = GetHorizontalPanel(engine::TextAnchor::MiddleLeft, true,
                                                  core::PivotPresets::TopLeft, 9, 30, 0, false);
    menu.SetName("MenuPanel");
    // The content group has a flexible height of 10, so spare height is shared 1 to 10 between the
    // menu and the content.
    LayoutOf(menu).flexibleHeight = 1.0f;
    Append(menu, main);
    for (const auto& command : topLevelNavigationCommands)
        AddButtonTo(command, menu, core::UIButtonType::MainButton, 90.0f, 0.0f, false);
    return GetContentGroupPanel(mainContent, padding, contentPanel, contentRatio, gridRatio, main, 0);
}

engine::GameObject& GuiFactory::CreateGeneralTitleSceneUi(
    engine::GameObject& canvas, engine::GameObject& mainContent,
    const core::Commands& topLevelNavigationCommands, core::UIButtonType /*buttonType*/, int /*cellHeight*/,
    int /*cellWidth*/, int padding, engine::GameObject* contentPanel, engine::GameObject* topRightPanel,
    int contentRatio, int gridRatio) {
    // The menu, title and optional right-hand rows overlay the main panel, which leaves the
    // content group as the one child placed by its layout. The button type and cell sizes are not
    // used here either.
    engine::GameObject& main = MainPanel(canvas, padding);
    // The three rows lie over the top of the main panel, outside its layout.
    auto overlayRow = [&](engine::TextAnchor alignment, bool expandWidth, core::PivotPresets pivot,
                          int rowPadding, int topAndBottom, const char* name,
                          float flexibleHeight) -> engine::GameObject& {
        engine::GameObject& row =
            GetHorizontalPanel(alignment, expandWidth, pivot, rowPadding, 30, topAndBottom, false);
        row.SetName(name);
        auto& layout = LayoutOf(row);
        layout.flexibleHeight = flexibleHeight;
        // The main panel is a vertical layout group and would otherwise stack the three rows above
        // the content.
        layout.ignoreLayout = true;
        Append(row, main);
        return row;
    };
    engine::GameObject& menu = overlayRow(engine::TextAnchor::UpperLeft, false, core::PivotPresets::TopLeft,
                                          15, 15, "MenuPanel", 0.5f);
    for (const auto& command : topLevelNavigationCommands)
        AddButtonTo(command, menu, core::UIButtonType::MainIconRichButton, 150.0f, 150.0f, false);
    engine::GameObject& title = overlayRow(engine::TextAnchor::UpperCenter, true,
                                           core::PivotPresets::TopCenter, 9, 30, "TitlePanel", 1.0f);
    // The title shown is the name of the canvas object, so renaming the canvas before this call
    // changes the heading.
    engine::GameObject& titleText = GetText(canvas.Name(), TextAlignment::Center, 0);
    if (uiRepository_) {
        // If the repository has no such font, the text keeps the one it was created with.
        if (auto font = uiRepository_->GetFont("PrimaryFont"))
            titleText.GetComponent<engine::Text>()->SetFont(std::move(font));
    }
    Append(titleText, title);
    if (topRightPanel != nullptr) {
        engine::GameObject& topRight = overlayRow(engine::TextAnchor::UpperRight, true,
                                                  core::PivotPresets::TopRight, 9, 30, "TopRightPanel", 1.0f);
        Append(*topRightPanel, topRight);
    }
    // The rows take up no room of their own, so the content is given 125 of padding at the top,
    // which GetVerticalPanel turns into 62 at the bottom.
    return GetContentGroupPanel(mainContent, padding, contentPanel, contentRatio, gridRatio, main, 125);
}

engine::GameObject& GuiFactory::GetContentGroupPanel(engine::GameObject& mainContent, int padding,
                                                     engine::GameObject* contentPanel, int contentRatio,
                                                     int gridRatio, engine::GameObject& mainPanel,
                                                     int paddingTopAndBottom) {
    // Shared end of both screen builders: puts the optional extra panel and the main content in a
    // group below the main panel, then rebuilds the layout. The group is returned so that callers
    // can refresh or extend it.
    engine::GameObject& group = GetVerticalPanel(engine::TextAnchor::UpperLeft, core::PivotPresets::TopLeft,
                                                 padding, 0, paddingTopAndBottom, true);
    group.SetName("ContentGroupPanel");
    auto& groupLayout = LayoutOf(group);
    groupLayout.flexibleHeight = 10.0f;
    groupLayout.flexibleWidth = 10.0f;
    Append(group, mainPanel);
    if (contentPanel != nullptr) {
        // A negative ratio is a switch and not a weight: the extra panel then covers the main
        // panel. From 0 upwards it is a weight inside the group.
        if (contentRatio < 0) {
            // Over the main panel, outside the layout.
            Append(*contentPanel, mainPanel);
            LayoutOf(*contentPanel).ignoreLayout = true;
            contentPanel->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            auto& rect = RectOf(*contentPanel);
            rect.SetOffsetMin({0.0f, 0.0f});
            rect.SetOffsetMax({0.0f, 0.0f});
        } else {
            auto& layout = LayoutOf(*contentPanel);
            layout.flexibleHeight = static_cast<float>(contentRatio);
            layout.flexibleWidth = static_cast<float>(contentRatio);
            // Appended before the main content, so it comes first in the column. With ratios of 1
            // and 3, spare height is shared 1 to 3 between the two.
            Append(*contentPanel, group);
        }
    }
    auto& contentLayout = LayoutOf(mainContent);
    contentLayout.flexibleHeight = static_cast<float>(gridRatio);
    contentLayout.flexibleWidth = static_cast<float>(gridRatio);
    Append(mainContent, group);
    // Has to come after the last Append, or the rebuild would miss the content.
    RefreshPanel(mainPanel, group);
    return group;
}

void GuiFactory::RefreshPanel(engine::GameObject& mainPanel, engine::GameObject& contentGroupPanel) {
    mainPanel.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    mainPanel.GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The outer panel goes first, since its layout decides the size that the group then divides
    // among its own children.
    engine::LayoutRebuilder::Rebuild(RectOf(mainPanel));
    engine::LayoutRebuilder::Rebuild(RectOf(contentGroupPanel));
}

engine::GameObject& GuiFactory::GetCommonGridPanel(int cellHeight, int cellWidth, int padding, int gridRatio,
                                                   const core::Commands& gridCommands,
                                                   core::UIButtonType buttonType) {
    // Two objects are needed: the outer panel is the fixed view with the layout weight, and the
    // grid inside it grows with its buttons and scrolls.
    engine::GameObject& gridPanel = GetPanel("GridPanel");
    LayoutOf(gridPanel).flexibleHeight = static_cast<float>(gridRatio);
    engine::GameObject& grid =
        GetGridPanel(engine::TextAnchor::UpperCenter, cellHeight, cellWidth, padding, padding);
    Append(grid, gridPanel);
    grid.SetName("GridContentPanel");
    for (const auto& command : gridCommands) AddButtonTo(command, grid, buttonType, 90.0f, 0.0f, false);
    WithScrollbar(gridPanel, grid);
    // The view is returned, not the grid, so the screen builders place and weight the visible
    // area. The buttons themselves are children of GridContentPanel.
    return gridPanel;
}

engine::GameObject& GuiFactory::CreateGeneralGridMenuSceneUi(
    engine::GameObject& canvas, const core::Commands& topLevelNavigationCommands,
    const core::Commands& gridCommands, core::UIButtonType buttonType, int cellHeight, int cellWidth,
    int padding, engine::GameObject* contentPanel, int contentRatio, int gridRatio) {
    // The button type takes effect here, on the grid's buttons; the menu builder called next
    // ignores it.
    engine::GameObject& grid =
        GetCommonGridPanel(cellHeight, cellWidth, padding, gridRatio, gridCommands, buttonType);
    return CreateGeneralMenuSceneUi(canvas, grid, topLevelNavigationCommands, buttonType, cellHeight,
                                    cellWidth, padding, contentPanel, contentRatio, gridRatio);
}

engine::GameObject& GuiFactory::CreateGeneralGridTitleSceneUi(
    engine::GameObject& canvas, const core::Commands& topLevelNavigationCommands,
    const core::Commands& gridCommands, core::UIButtonType buttonType, int cellHeight, int cellWidth,
    int padding, engine::GameObject* contentPanel, engine::GameObject* topRightContentPanel, int contentRatio,
    int gridRatio) {
    // The grid is finished before the title screen is built, because that call ends with the
    // layout rebuild and needs the grid's buttons in place.
    engine::GameObject& grid =
        GetCommonGridPanel(cellHeight, cellWidth, padding, gridRatio, gridCommands, buttonType);
    return CreateGeneralTitleSceneUi(canvas, grid, topLevelNavigationCommands, buttonType, cellHeight,
                                     cellWidth, padding, contentPanel, topRightContentPanel, contentRatio,
                                     gridRatio);
}

}  // namespace tarnwell::ui
