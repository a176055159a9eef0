/*
 * Turns a progress payload into a fill amount, a text and an icon on the template's widgets.
 * UpdateUiElement drives the rest: it unwraps the payload, compares it with what the bar and the
 * label show now and, on a difference, writes them, shakes the element and looks up its style. The
 * widgets themselves hold the last shown values; no copy is kept here.
 */
#include "ui/hud/ProgressUiElement.h"

#include "core/config/IPrefabConfiguration.h"
#include "core/events/payloads/InGameUIProgressUpdatePayload.h"
#include "core/settings/UIElementOverrideSettings.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr float kShakeSeconds = 0.5f;

// std::any_cast matches the stored type exactly, so pointers to const and to non-const need a try
// each. An event pointer may carry another kind of payload, which the dynamic_cast turns into
// null. The result is borrowed: the shared pointer inside the context has to outlive its use.
const core::InGameUIProgressUpdatePayload* ProgressPayloadOf(const std::any& context) {
    if (const auto* payload = std::any_cast<core::EventPayloadPtr>(&context))
        return dynamic_cast<const core::InGameUIProgressUpdatePayload*>(payload->get());
    if (const auto* payload =
            std::any_cast<std::shared_ptr<const core::InGameUIProgressUpdatePayload>>(&context))
        return payload->get();
    if (const auto* payload = std::any_cast<std::shared_ptr<core::InGameUIProgressUpdatePayload>>(&context))
        return payload->get();
    return nullptr;
}

// Being noreturn lets Command(), which has to return a reference, consist of this call alone.
[[noreturn]] void Unsupported(const char* operation) {
    throw std::logic_error(std::string("ProgressUiElement does not support ") + operation);
}

}  // namespace

ProgressUiElement::ProgressUiElement(std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : configProvider_(std::move(configProvider)) {}

// The next update compares its ShortDescription with the label, so a different text set here makes
// that update count as a change even when its payload repeats the last one.
void ProgressUiElement::SetDescriptionText(std::string text) {
    if (engine::Text* label = Text.Get())
        label->SetText(std::move(text));
}

bool ProgressUiElement::UpdateUiElement(const std::any& updateContext) {
    const core::InGameUIProgressUpdatePayload* payload = ProgressPayloadOf(updateContext);
    if (payload == nullptr)
        return false;
    // The share of the maximum: 3 of 4 gives 0.25 * 3 = 0.75. With both values 0 it is infinity
    // times 0, which is NaN.
    const float fill = (1.0f / payload->MaxValue) * payload->CurrentValue;
    engine::Image* bar = ProgressFill.Get();
    engine::Text* label = Text.Get();
    // NaN equals nothing, itself included, so without its own test it would count as a new fill on
    // every update.
    const bool sameFill = fill < 0.0f || std::isnan(fill) || (bar != nullptr && fill == bar->FillAmount());
    const bool sameText = label != nullptr && label->GetText() == payload->ShortDescription;
    if (sameFill && sameText)
        return false;
    if (bar != nullptr)
        bar->SetFillAmount(fill);
    Shake();
    if (label != nullptr)
        label->SetText(payload->ShortDescription);
    if (payload->Icon != nullptr) {
        if (engine::Image* icon = Icon.Get())
            icon->SetSprite(*payload->Icon);
    } else if (engine::GameObject* panel = IconPanel.Get()) {
        panel->SetActive(false);
    }
    ApplyStyleOfConfiguration();
    return true;
}

void ProgressUiElement::Shake() {
    // Reset before the tween is made, so a new shake starts from scale 1 and not from one left by
    // an earlier shake. The element's resting scale is therefore taken to be 1.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (currentTweener_.IsPlaying())
        return;
    auto* tweens = GetWorld().FindModule<engine::TweenSystem>();
    if (tweens == nullptr)
        return;
    engine::ShakeSettings settings;
    settings.strength = glm::vec3(1.0f);
    settings.vibrato = 10;
    settings.randomness = 90.0f;
    settings.fadeOut = true;
    currentTweener_ = engine::ShakeScale(*tweens, GetTransform(), kShakeSeconds, settings);
}

void ProgressUiElement::ApplyStyleOfConfiguration() {
    if (configProvider_ == nullptr)
        return;
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(&Owner());
    // The value is read only once the configuration is known to hold it. Without a configuration,
    // the setting or a "Default" style the bar keeps its colour.
    if (config == nullptr ||
        !config->HoldsConfigurationOf<core::UIElementOverrideSettings>(core::Config::UIElementOverrideConfig))
        return;
    const auto& overrides =
        config->GetConfigurationValue<core::UIElementOverrideSettings>(core::Config::UIElementOverrideConfig);
    const auto style = overrides.DisplayStyleOverrides.find("Default");
    if (style != overrides.DisplayStyleOverrides.end())
        SetStyleOverrides(style->second);
}

void ProgressUiElement::SetStyleOverrides(const core::StyleSetting& style) {
    if (!style.DescriptionColor) {
        engine::Log::Error("ProgressUiElement: the style of {0} has no description colour", Owner().Name());
        return;
    }
    // Only the fill bar is coloured, whatever the field's name suggests; the label keeps its
    // colour.
    if (engine::Image* bar = ProgressFill.Get())
        bar->SetColor(*style.DescriptionColor);
}

void ProgressUiElement::Destroy() {
    // Takes the whole owning object down, not just this component.
    GetWorld().Destroy(Owner());
}

void ProgressUiElement::SetDisplayTextBinding(TextBinding /*text*/) {
    Unsupported("SetDisplayTextBinding");
}
const std::shared_ptr<core::ICommand>& ProgressUiElement::Command() const {
    // The exception names this operation "GetCommand", not Command.
    Unsupported("GetCommand");
}
void ProgressUiElement::SetCommand(std::shared_ptr<core::ICommand> /*command*/, std::any /*parameter*/) {
    Unsupported("SetCommand");
}
void ProgressUiElement::SetSoundEnabled(bool /*enableSound*/) {
    Unsupported("SetSoundEnabled");
}
void ProgressUiElement::SetParticleEffect(bool /*enable*/, const std::string& /*effectName*/) {
    Unsupported("SetParticleEffect");
}
void ProgressUiElement::SetImage(const core::Picture& /*itemImage*/, const std::string& /*materialOverride*/,
                                 const std::string& /*animatorOverride*/) {
    Unsupported("SetImage");
}
void ProgressUiElement::SetImage(const core::Picture& /*itemImage*/) {
    Unsupported("SetImage");
}
void ProgressUiElement::SetBackgroundImage(const core::Picture& /*itemImage*/) {
    Unsupported("SetBackgroundImage");
}
void ProgressUiElement::DropShadow(bool /*dropShadow*/) {
    Unsupported("DropShadow");
}
void ProgressUiElement::SetMetaData(const std::vector<core::Picture>& /*metaData*/) {
    Unsupported("SetMetaData");
}
void ProgressUiElement::SetVerb(std::string /*itemVerb*/) {
    Unsupported("SetVerb");
}
void ProgressUiElement::SetRichDescription(engine::Handle<engine::GameObject> /*richDescription*/) {
    Unsupported("SetRichDescription");
}
void ProgressUiElement::SetMessage(std::string /*highlight*/) {
    Unsupported("SetMessage");
}
void ProgressUiElement::Initialise() {
    // Throws like its neighbours, so code that sets up elements of mixed kinds must not call it on
    // this one.
    Unsupported("Initialise");
}
void ProgressUiElement::SetImageMaterial(const std::optional<engine::Material>& /*material*/) {
    Unsupported("SetImageMaterial");
}
void ProgressUiElement::SetMessageBinding(TextBinding /*binding*/) {
    Unsupported("SetMessageBinding");
}

}  // namespace tarnwell::ui
