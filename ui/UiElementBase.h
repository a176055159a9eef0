#pragma once
// The interface element of buttons and labels: shows one command (its verb as the label, its
// description, picture, metadata pictures, rich description and message, a lock mark while it
// is disabled) and runs it after the command's execution delay when clicked.
//
// Parts are found by fixed child names in the element's tree: "LockPanel", "Title" or "Text",
// "Description", "RichDescription", "Message" and "MessagePanel", "Image" or "Icon",
// "MetaDataPanel" or "MetaData". A part whose object is missing is skipped. Looks come from
// the game settings (fonts, colours) and the per-verb override settings of the template's
// configuration; attention badges of the verb show as the element's particle effects.
//
// Where this element parts from a naive reading of its rules, on purpose:
// - one run at a time: a click while a run of this element is pending raises its event but
//   starts no second run (a purchase must not happen twice from a double tap);
// - a badge shown on creation is purged without a click event (there was no tap to answer
//   with a sound or a vibration);
// - on destroy the element removes only its own listener from the command's notifier, so
//   other elements bound to the same command keep theirs;
// - the description line is logged only when the description shown changes, not at every
//   refresh;
// - a picture whose animated form cannot be made (no template, no controller, no renderer
//   object) is shown plain rather than left hidden.

#include "core/config/IPrefabConfiguration.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/IGameEventsRepository.h"
#include "core/contracts/ui/IUiElement.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/settings/UIElementOverrideSettings.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>

namespace tarnwell::core {
class UiElementEventPayload;
}

namespace tarnwell::ui {

class UiElementBase : public engine::Component, public core::IUiElement {
public:
    using Inject =
        engine::Deps<engine::Maybe<core::IUiRepository>, engine::Maybe<core::IPrefabConfigurationProvider>,
                     engine::Maybe<core::IEventManager>, engine::Maybe<core::IGameEventsRepository>>;

    /// Every service may be null: without one, what needs it is skipped.
    UiElementBase(std::shared_ptr<core::IUiRepository> uiRepository,
                  std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                  std::shared_ptr<core::IEventManager> eventManager,
                  std::shared_ptr<core::IGameEventsRepository> gameEventsRepository);
    UiElementBase() = default;
    ~UiElementBase() override = default;

    [[nodiscard]] bool IsLocked() const override { return isLocked_; }
    void SetIsLocked(bool locked) override { isLocked_ = locked; }
    [[nodiscard]] const std::string& GetName() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    [[nodiscard]] const std::string& Verb() const { return verb_; }
    /// Read by the sound service: no click sound for an element that has it.
    [[nodiscard]] bool SoundDisabled() const override { return soundDisabled_; }

    void SetDisplayTextBinding(TextBinding text) override;
    [[nodiscard]] const std::shared_ptr<core::ICommand>& Command() const override { return command_; }
    void SetCommand(std::shared_ptr<core::ICommand> command, std::any parameter) override;
    void SetDescriptionText(std::string text) override;
    void SetSoundEnabled(bool enableSound) override { soundDisabled_ = !enableSound; }
    void SetParticleEffect(bool enable, const std::string& effectName) override;
    void SetImage(const core::Picture& itemImage, const std::string& materialOverride,
                  const std::string& animatorOverride) override;
    void SetBackgroundImage(const core::Picture& itemImage) override;
    bool UpdateUiElement(const std::any& updateContext) override;
    void DropShadow(bool dropShadow) override;
    void SetMetaData(const std::vector<core::Picture>& metaData) override;
    void SetVerb(std::string itemVerb) override { verb_ = std::move(itemVerb); }
    void SetRichDescription(engine::Handle<engine::GameObject> richDescription) override;
    void SetMessage(std::string highlight) override { message_ = std::move(highlight); }
    void SetStyleOverrides(const core::StyleSetting& style) override { styleOverrides_ = style; }
    void Initialise() override;
    void Destroy() override;
    void SetImageMaterial(const std::optional<engine::Material>& material) override;
    void SetMessageBinding(TextBinding binding) override;

    /// Answers a tap: the click event (or the attempt event when locked or showing a message),
    /// then, unless locked, a run of the command after its execution delay.
    void OnClick();
    /// Called by the command's change notifier; thinned to once per half second (see the source).
    void OnCommandUpdatedUpdate();

    /// The label as last shown; empty until a label was shown.
    [[nodiscard]] const std::string& DisplayText() const { return displayText_; }
    /// The rich text that shows the label, or null when the element has none (now).
    [[nodiscard]] engine::Text* Label() const;
    /// The message as held (shown at the next refresh).
    [[nodiscard]] const std::string& Message() const { return message_; }
    /// True while a click's run of the command waits for its delay.
    [[nodiscard]] bool RunPending() const { return runPending_; }

    void OnDestroy() override;

protected:
    /// Shows the result of `text` in the label and returns the label; null (and `text` not
    /// called) when the element has no label. Kinds choose their font here.
    virtual engine::Text* SetText(const TextBinding& text);
    /// Redraws the parts of the element from what it holds.
    void UpdateButton();

    [[nodiscard]] const std::string& PrimaryFont() const { return primaryFont_; }
    [[nodiscard]] const std::string& SecondaryFont() const { return secondaryFont_; }
    [[nodiscard]] const std::string& TertiaryFont() const { return tertiaryFont_; }

private:
    void SetConfig();
    /// The animated form of the picture: the renderer object plays the controller of the
    /// `animatorTemplate` instance in place of the picture object. False when the template, its
    /// controller or the renderer object is missing.
    bool ShowAnimatedImage(engine::GameObject& holder, const core::Picture& itemImage,
                           const std::string& animatorTemplate, const glm::vec3* scale);
    void ProcessUIElementEffects(bool purge);
    void OnUiElementEffect(const core::EventPayloadPtr& payload);
    void ShowDescription();
    void ShowRichDescription();
    void ShowMessage();
    void ApplyStyleAndSpriteColours();
    [[nodiscard]] glm::vec4 GetDefaultTextColor() const;
    [[nodiscard]] glm::vec4 GetDefaultDescriptionTextColor() const;
    [[nodiscard]] glm::vec4 GetDefaultMessageTextColor() const;
    [[nodiscard]] std::shared_ptr<const core::UiElementEventPayload> ClickPayload();
    [[nodiscard]] const core::IPrefabConfiguration* OwnConfiguration() const;
    void Raise(core::EventType kind, const std::shared_ptr<const core::UiElementEventPayload>& payload);
    engine::Task ExecuteCommand();
    void StopListeningToCommand();

    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IGameEventsRepository> gameEventsRepository_;

    TextBinding displayTextBinding_;
    std::string displayText_;
    bool gameConfigRead_ = false;
    const core::UIElementOverrideSettings* uiElementConfig_ = nullptr;
    std::string primaryFont_;
    std::string secondaryFont_;
    std::string tertiaryFont_;
    glm::vec4 primaryColor_{1.0f};
    glm::vec4 secondaryColor_{1.0f};
    glm::vec4 accentColor_{1.0f};
    std::string description_;
    std::optional<std::string> descriptionShown_;  // what the last refresh logged for
    engine::Handle<engine::GameObject> richDescription_;
    std::string message_;
    std::shared_ptr<core::ICommand> command_;
    std::shared_ptr<core::ChangeNotification> listenedNotifier_;
    std::optional<core::StyleSetting> styleOverrides_;
    double nextUpdate_ = 0.5;
    std::any parameter_;
    TextBinding messageBinding_;
    bool isLocked_ = false;
    std::string name_;
    bool soundDisabled_ = false;
    std::string verb_;
    bool listeningForEffects_ = false;
    bool runPending_ = false;
};

/// Periodic refresh of the kinds that show live values: once in every whole second of the
/// frame clock, the first frame included.
class PeriodicRefresh {
public:
    /// True when a refresh is due at `now`; moves the next one to the next whole second.
    bool Due(double now);

private:
    double next_ = 0.0;
};

/// Icon buttons: the label in the tertiary font, refreshed every second.
class IconButton final : public UiElementBase {
public:
    using UiElementBase::UiElementBase;
    void Update() override;

protected:
    engine::Text* SetText(const TextBinding& text) override;

private:
    PeriodicRefresh refresh_;
};

class LargePictureButton final : public UiElementBase {
public:
    using UiElementBase::UiElementBase;
};

/// The label in the primary font.
class MainButton final : public UiElementBase {
public:
    using UiElementBase::UiElementBase;

protected:
    engine::Text* SetText(const TextBinding& text) override;
};

/// The label in the secondary font.
class MainIconButton final : public UiElementBase {
public:
    using UiElementBase::UiElementBase;

protected:
    engine::Text* SetText(const TextBinding& text) override;
};

/// The plain label kind ("<Name>.UIElement" templates that only show text), refreshed every second.
class TextElement final : public UiElementBase {
public:
    using UiElementBase::UiElementBase;
    void Update() override;

private:
    PeriodicRefresh refresh_;
};

}  // namespace tarnwell::ui
