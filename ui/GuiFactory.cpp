#include "ui/GuiFactory.h"

#include "core/config/Config.h"
#include "core/settings/UIElementOverrideSettings.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <utility>

namespace tarnwell::ui {
namespace {

constexpr glm::vec2 kGridSpacing{12.0f, 12.0f};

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

void Append(engine::GameObject& child, engine::GameObject& parent) {
    child.SetParent(&parent, false);
}

}  // namespace

GuiFactory::GuiFactory(engine::World& world, std::shared_ptr<core::IUiRepository> uiRepository,
                       std::shared_ptr<core::IEventManager> eventManager,
                       std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : world_(world),
      uiRepository_(std::move(uiRepository)),
      eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)) {}

engine::GameObject* GuiFactory::Instance(const std::string& templateName) {
    engine::GameObject* instance = uiRepository_ ? uiRepository_->GetPrefabInstance(templateName) : nullptr;
    if (instance == nullptr && reportedMissing_.insert(templateName).second)
        engine::Log::Warning("GuiFactory: no interface template {0}; what needs it is left out",
                             templateName);
    return instance;
}

// ----- panels -----

engine::GameObject& GuiFactory::GetOverlayPanel(const std::string& name) {
    engine::GameObject& panel = world_.CreateGameObject(name);
    auto& rect = engine::RectTransform::Ensure(panel);
    panel.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    panel.GetTransform().SetLocalScale(glm::vec3(1.0f));
    panel.GetTransform().SetPosition(glm::vec3(0.0f));
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    return panel;
}

engine::GameObject& GuiFactory::GetPanel(const std::string& name) {
    return GetOverlayPanel(name);
}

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
    const int vertical = paddingTopAndBottom.value_or(padding);
    group.padding = engine::RectOffset{padding, padding, vertical, vertical};
    group.spacing = static_cast<float>(spacing);
    group.childForceExpandHeight = forceExpandHeight;
    group.childForceExpandWidth = forceExpandWidth;
    auto& rect = *engine::RectTransform::Of(panel);
    core::PanelRectExtensions::SetPivot(rect, pivot);
    core::PanelRectExtensions::SetAnchor(rect, core::AnchorPresets::StretchAll, 0, 0);
    return panel;
}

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
    group.cellSize = {static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
    return panel;
}

// ----- texts and pictures -----

engine::GameObject& GuiFactory::GetText(const std::string& toString, TextAlignment textAlignment, int size) {
    engine::GameObject& object = world_.CreateGameObject(toString);
    engine::RectTransform::Ensure(object);
    auto& text = object.AddComponent<engine::Text>();
    text.SetAlignment(AnchorOf(textAlignment));
    if (size != 0)
        text.SetFontSize(static_cast<float>(size));
    text.SetText(toString);
    return object;
}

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
    if (auto* element = instance->GetComponent<core::IUiElement>()) {
        InitialiseButton(item, enableParticleEffect, *element, config, std::any());
    } else if (auto* button = instance->GetComponent<engine::Button>()) {
        button->onClick.AddListener([item] { item->Execute(nullptr); });
    }
    return instance;
}

engine::GameObject* GuiFactory::GetButton(const std::shared_ptr<core::ICommand>& item,
                                          std::any commandParameter, core::UIButtonType buttonType,
                                          bool withSound, bool withParticles) {
    engine::GameObject* instance = Instance(core::UIButtonTemplate(buttonType));
    if (instance == nullptr)
        return nullptr;
    if (auto* text = instance->GetComponentInChildren<engine::Text>())
        text->SetText(item->Verb());
    if (auto* element = instance->GetComponentInChildren<core::IUiElement>()) {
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

void GuiFactory::InitialiseButton(const std::shared_ptr<core::ICommand>& item, bool enableParticleEffect,
                                  core::IUiElement& buttonUiElement, const core::IPrefabConfiguration* config,
                                  std::any commandParameter) {
    const std::string verb = item->Verb();
    buttonUiElement.SetVerb(verb);
    buttonUiElement.SetCommand(item, std::move(commandParameter));
    std::weak_ptr<core::ICommand> weak = item;
    buttonUiElement.SetDisplayTextBinding([weak](const core::IUiElement&) {
        auto command = weak.lock();
        return command ? command->Verb() : std::string();
    });
    buttonUiElement.SetDescriptionText(item->Description());
    buttonUiElement.SetImage(item->Image(), {}, {});
    buttonUiElement.SetMetaData(item->MetaData());
    buttonUiElement.SetRichDescription(item->RichDescription());
    buttonUiElement.SetMessage(item->Message());
    buttonUiElement.SetIsLocked(!item->IsEnabled());
    buttonUiElement.SetParticleEffect(enableParticleEffect, "Default");
    if (config != nullptr && config->HasConfiguration(core::Config::UIElementOverrideConfig)) {
        const auto& overrides = config->GetConfigurationValue<core::UIElementOverrideSettings>(
            core::Config::UIElementOverrideConfig);
        buttonUiElement.DropShadow(overrides.DropShadow);
        // The verb's own style replaces the one for every verb.
        if (auto it = overrides.DisplayStyleOverrides.find("Default");
            it != overrides.DisplayStyleOverrides.end())
            buttonUiElement.SetStyleOverrides(it->second);
        if (auto it = overrides.DisplayStyleOverrides.find(verb); it != overrides.DisplayStyleOverrides.end())
            buttonUiElement.SetStyleOverrides(it->second);
        if (auto it = overrides.DisplayTextOverides.find(verb); it != overrides.DisplayTextOverides.end())
            buttonUiElement.SetDisplayTextBinding(it->second);
        if (auto it = overrides.MessageTextOverides.find(verb); it != overrides.MessageTextOverides.end())
            buttonUiElement.SetMessageBinding(it->second);
    }
    buttonUiElement.Initialise();
}

}  // namespace tarnwell::ui
