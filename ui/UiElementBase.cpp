// Refreshes look their named parts up again every time; the kinds that refresh on their own
// bound that to once a second, and command notifications are thinned to once per half second.

#include "ui/UiElementBase.h"

#include "core/events/payloads/UiElementEventPayload.h"
#include "core/settings/GameSettings.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr double kNotificationWindow = 0.5;
constexpr glm::vec2 kDropShadowOffset{-2.0f, -2.0f};
constexpr glm::vec2 kMetaDataPictureSize{20.0f, 20.0f};
constexpr int kAnimatedImageSortingOrder = 2;
// Applied to all three axes of the animated picture's object unless the configuration gives a
// scale for the verb.
constexpr float kAnimatedImageScale = 450.0f;

// Depth first, the object before its children. Without `includeInactive` an inactive object
// and what is below it do not count.
engine::GameObject* FindNamed(engine::GameObject& object, std::string_view a, std::string_view b,
                              bool includeInactive) {
    // The test applies to the starting object too: an inactive root ends the search even if it
    // bears the wanted name.
    if (!includeInactive && !object.ActiveSelf())
        return nullptr;
    // An empty second name means there is no alternative; without that check it would match an
    // object with an empty name.
    if (object.Name() == a || (!b.empty() && object.Name() == b))
        return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::GameObject* found = FindNamed(object.Child(i), a, b, includeInactive))
            return found;
    }
    return nullptr;
}

// Finds the first active object named "Title" or "Text" that really carries a text component. A
// matching name without one does not end the search, which goes on among its children.
engine::Text* FindLabel(engine::GameObject& object) {
    if (!object.ActiveSelf())
        return nullptr;
    if (object.Name() == "Title" || object.Name() == "Text") {
        if (auto* text = object.GetComponent<engine::Text>())
            return text;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::Text* text = FindLabel(object.Child(i)))
            return text;
    }
    return nullptr;
}

// Activates the object even when it has no text component. With `applyLook` false, the font and
// colour it was made with stay.
void ShowText(engine::GameObject& object, const std::string& text, const std::string& font,
              const glm::vec4& colour, bool applyLook) {
    object.SetActive(true);
    auto* rich = object.GetComponent<engine::Text>();
    if (rich == nullptr)
        return;
    if (rich->GetText() != text)
        rich->SetText(text);
    if (!applyLook)
        return;
    if (!font.empty())
        rich->SetFontName(font);
    rich->SetColor(colour);
}

// Copies the sprite out of the shared picture; a null picture becomes an empty optional.
std::optional<engine::Sprite> AsSprite(const core::Picture& picture) {
    if (!picture)
        return std::nullopt;
    return *picture;
}

}  // namespace

UiElementBase::UiElementBase(std::shared_ptr<core::IUiRepository> uiRepository,
                             std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                             std::shared_ptr<core::IEventManager> eventManager,
                             std::shared_ptr<core::IGameEventsRepository> gameEventsRepository)
    : uiRepository_(std::move(uiRepository)),
      configurationProvider_(std::move(configurationProvider)),
      eventManager_(std::move(eventManager)),
      gameEventsRepository_(std::move(gameEventsRepository)) {}

// ----- binding -----

void UiElementBase::SetDisplayTextBinding(TextBinding text) {
    // An empty binding is ignored and the earlier one stays. A valid one is evaluated at once and
    // again on each UpdateButton.
    if (!text)
        return;
    displayTextBinding_ = std::move(text);
    SetText(displayTextBinding_);
}

// Replaces the command together with its parameter. The old listener goes first, because
// listenedNotifier_ is the only record of where it was added. The lock state is not recomputed
// here; it follows the next notification that is handled.
void UiElementBase::SetCommand(std::shared_ptr<core::ICommand> command, std::any parameter) {
    StopListeningToCommand();
    parameter_ = std::move(parameter);
    command_ = std::move(command);
    if (command_ == nullptr)
        return;
    if (auto notifier = command_->CommandUpdated()) {
        notifier->Add(core::Listener<>::Of<&UiElementBase::OnCommandUpdatedUpdate>(*this));
        // The notifier itself is kept so that removal reaches the object the listener was added
        // to, whatever command_ holds by then.
        listenedNotifier_ = std::move(notifier);
    }
}

// Only stores the text; it appears with the next UpdateButton. The same holds for the rich
// description below.
void UiElementBase::SetDescriptionText(std::string text) {
    description_ = std::move(text);
}

void UiElementBase::SetRichDescription(engine::Handle<engine::GameObject> richDescription) {
    richDescription_ = std::move(richDescription);
}

// Evaluates the binding now, so that OnClick already takes the new message into account, while the
// visible text waits for the next UpdateButton. An empty binding stops later evaluation but leaves
// the last message in place.
void UiElementBase::SetMessageBinding(TextBinding binding) {
    messageBinding_ = std::move(binding);
    if (messageBinding_)
        message_ = messageBinding_(*this);
}

// ----- looks -----

void UiElementBase::SetParticleEffect(bool enable, const std::string& /*effectName*/) {
    // Inactive objects are included because an earlier call with `enable` false has deactivated
    // them, and they could not be found again otherwise.
    std::vector<engine::ParticleSystem*> systems =
        Owner().GetComponentsInChildren<engine::ParticleSystem>(true);
    for (engine::ParticleSystem* system : systems) system->Owner().SetActive(enable);
}

// Puts the picture on the child named "Image" or "Icon", then applies the looks configured for the
// verb. For material and animator a non-empty argument wins over the configured entry. With an
// animator the picture moves to a sprite renderer; otherwise, or if that fails, the plain image is
// activated.
void UiElementBase::SetImage(const core::Picture& itemImage, const std::string& materialOverride,
                             const std::string& animatorOverride) {
    if (!itemImage)
        return;
    engine::GameObject* holder = FindNamed(Owner(), "Image", "Icon", true);
    if (holder == nullptr)
        return;
    auto* picture = holder->GetComponent<engine::Image>();
    if (picture != nullptr) {
        picture->SetSprite(AsSprite(itemImage));
        picture->preserveAspect = true;
    }
    // Looked up again here so that the overrides are at hand even when a picture is set before
    // Initialise has run.
    SetConfig();
    // Without an override configuration the work ends here: the sprite is set, but material,
    // scale, animator and the holder's active state are left alone.
    if (uiElementConfig_ == nullptr)
        return;
    // Points either at the argument or at the configuration's own string; null means that neither
    // names a material.
    const std::string* material = materialOverride.empty() ? nullptr : &materialOverride;
    if (material == nullptr) {
        if (auto it = uiElementConfig_->IconMaterialOverrides.find(verb_);
            it != uiElementConfig_->IconMaterialOverrides.end())
            material = &it->second;
    }
    // This must come before ShowAnimatedImage, which copies the material from the image to the
    // renderer.
    if (material != nullptr && picture != nullptr && uiRepository_ != nullptr)
        picture->SetMaterial(uiRepository_->GetMaterial(*material));
    const std::string* animator = animatorOverride.empty() ? nullptr : &animatorOverride;
    if (animator == nullptr) {
        if (auto it = uiElementConfig_->IconAnimatorOverrides.find(verb_);
            it != uiElementConfig_->IconAnimatorOverrides.end())
            animator = &it->second;
    }
    const auto scale = uiElementConfig_->IconScaleOverrides.find(verb_);
    const bool scaled = scale != uiElementConfig_->IconScaleOverrides.end();
    if (scaled)
        holder->GetTransform().SetLocalScale(scale->second);
    if (animator == nullptr) {
        holder->SetActive(true);
        return;
    }
    // Without its animated form the picture shows plain rather than not at all.
    if (!ShowAnimatedImage(*holder, itemImage, *animator, scaled ? &scale->second : nullptr))
        holder->SetActive(true);
}

// Moves the picture to the child named "ImageRenderer" or "IconRenderer" and gives it the animator
// controller of the template. Each path that returns false does so before the element is changed,
// so the caller can still show the plain image.
bool UiElementBase::ShowAnimatedImage(engine::GameObject& holder, const core::Picture& itemImage,
                                      const std::string& animatorTemplate, const glm::vec3* scale) {
    engine::GameObject* instance =
        uiRepository_ ? uiRepository_->GetPrefabInstance(animatorTemplate) : nullptr;
    if (instance == nullptr)
        return false;
    auto* source = instance->GetComponentInChildren<engine::Animator>(true);
    // A controller may be present as a loaded object or only as a path; either is enough.
    const bool hasController =
        source != nullptr && (source->Controller() || !source->ControllerPath().empty());
    // Both forms are copied out before the instance is destroyed, since `source` belongs to it.
    std::shared_ptr<const engine::RuntimeAnimatorController> controller =
        hasController ? source->Controller() : nullptr;
    const std::string controllerPath = hasController ? source->ControllerPath() : std::string();
    // The instance only carries the controller; it is not shown.
    GetWorld().Destroy(*instance);
    // Both conditions are tested only after the instance has been destroyed, so that a failure
    // leaves no stray template in the world.
    engine::GameObject* rendererObject = FindNamed(Owner(), "ImageRenderer", "IconRenderer", true);
    if (!hasController || rendererObject == nullptr)
        return false;
    // The renderer takes the image's place; leaving both active would show the picture twice.
    holder.SetActive(false);
    rendererObject->SetActive(true);
    auto* renderer = rendererObject->GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr)
        renderer = &rendererObject->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(AsSprite(itemImage));
    if (const auto* picture = holder.GetComponent<engine::Image>(); picture && picture->GetMaterial())
        renderer->SetMaterials({*picture->GetMaterial()});
    renderer->SetSortingOrder(kAnimatedImageSortingOrder);
    // A configured scale replaces this one rather than multiplying it: an override of 200 on each
    // axis ends at 200, not at 90000.
    rendererObject->GetTransform().SetLocalScale(glm::vec3(kAnimatedImageScale));
    if (scale != nullptr)
        rendererObject->GetTransform().SetLocalScale(*scale);
    auto* animator = rendererObject->GetComponent<engine::Animator>();
    if (animator == nullptr)
        animator = &rendererObject->AddComponent<engine::Animator>();
    if (controller)
        animator->SetController(controller);
    else
        animator->SetControllerPath(controllerPath);
    return true;
}

// Works on the image of the element's own object, not on the icon child. Unlike SetImage it does
// not ignore a null picture but passes on an empty sprite.
void UiElementBase::SetBackgroundImage(const core::Picture& itemImage) {
    if (auto* picture = Owner().GetComponent<engine::Image>())
        picture->SetSprite(AsSprite(itemImage));
}

bool UiElementBase::UpdateUiElement(const std::any& /*updateContext*/) {
    return false;
}

// False leaves an existing shadow in place. Repeated calls with true reuse the shadow component
// instead of stacking several.
void UiElementBase::DropShadow(bool dropShadow) {
    if (!dropShadow)
        return;
    engine::GameObject* holder = FindNamed(Owner(), "Image", "Icon", false);
    if (holder == nullptr)
        return;
    auto* shadow = holder->GetComponent<engine::Shadow>();
    if (shadow == nullptr)
        shadow = &holder->AddComponent<engine::Shadow>();
    shadow->effectDistance = kDropShadowOffset;
}

// Adds one small picture object per entry to the holder. Pictures from earlier calls are not
// removed, so two calls with three entries each leave six objects.
void UiElementBase::SetMetaData(const std::vector<core::Picture>& metaData) {
    if (metaData.empty())
        return;
    engine::GameObject* holder = FindNamed(Owner(), "MetaDataPanel", "MetaData", false);
    if (holder == nullptr)
        return;
    for (const core::Picture& picture : metaData) {
        engine::GameObject& object = GetWorld().CreateGameObject("MetaData");
        engine::RectTransform::Ensure(object).SetSizeDelta(kMetaDataPictureSize);
        object.AddComponent<engine::Image>().SetSprite(AsSprite(picture));
        object.SetParent(holder, true);
        object.SetActive(true);
    }
}

void UiElementBase::SetImageMaterial(const std::optional<engine::Material>& material) {
    // An empty material is ignored and does not reset the image to its default.
    if (!material)
        return;
    // The search includes inactive objects because the animated form deactivates the image's
    // object.
    engine::GameObject* holder = FindNamed(Owner(), "Image", "Icon", true);
    if (holder == nullptr)
        return;
    if (auto* picture = holder->GetComponent<engine::Image>())
        picture->SetMaterial(material);
}

void UiElementBase::Destroy() {
    GetWorld().Destroy(Owner());
}

// ----- initialise and refresh -----

void UiElementBase::Initialise() {
    // The settings come first because UpdateButton below takes fonts and colours from them.
    // Without settings gameConfigRead_ stays false and the texts keep the look they were made
    // with.
    if (configurationProvider_ != nullptr) {
        if (const core::GameSettings* settings = core::FindGameSettings(*configurationProvider_)) {
            gameConfigRead_ = true;
            primaryFont_ = settings->PrimaryFont;
            secondaryFont_ = settings->SecondaryFont;
            tertiaryFont_ = settings->TertiaryFont;
            primaryColor_ = settings->PrimaryColour;
            secondaryColor_ = settings->SecondaryColor;
            accentColor_ = settings->AccentColour;
        }
    }
    // Needed before the badge step, which reads the particle effect configured for the verb.
    SetConfig();
    // A view's buttons may be made while it is hidden: its button is wired all the same.
    engine::Button* button = Owner().GetComponentInChildren<engine::Button>(true);
    if (button != nullptr) {
        // The button keeps a handle instead of a plain pointer, so a click that arrives after the
        // element is gone does nothing. Initialise should run once per element: each run adds
        // another click listener.
        engine::Handle<UiElementBase> self(this);
        button->onClick.AddListener([self] {
            if (UiElementBase* element = self.Get())
                element->OnClick();
        });
    }
    // Shows a badge that was recorded before this element existed; later ones arrive through the
    // event registered below.
    ProcessUIElementEffects(true);
    UpdateButton();
    // The flag prevents a second registration and tells OnDestroy that there is one to remove.
    if (eventManager_ != nullptr && !listeningForEffects_) {
        eventManager_->StartListening(core::EventType::UiElementEffectAdded,
                                      core::EventListener::Of<&UiElementBase::OnUiElementEffect>(*this));
        listeningForEffects_ = true;
    }
}

// Leaves the earlier settings in place when no override configuration is found. The pointer is
// borrowed from the configuration, which must outlive its use here.
void UiElementBase::SetConfig() {
    const core::IPrefabConfiguration* config = OwnConfiguration();
    if (config == nullptr)
        return;
    if (!config->HasConfiguration(core::Config::UIElementOverrideConfig))
        return;
    uiElementConfig_ = &config->GetConfigurationValue<core::UIElementOverrideSettings>(
        core::Config::UIElementOverrideConfig);
}

const core::IPrefabConfiguration* UiElementBase::OwnConfiguration() const {
    if (configurationProvider_ == nullptr)
        return nullptr;
    return configurationProvider_->GetConfigFor(&Owner());
}

// Brings the visible parts in line with the stored state. It wires no listeners and adds no
// objects, so it can be repeated, as the kinds with an Update do.
void UiElementBase::UpdateButton() {
    // The search includes inactive objects, because an unlocked element has deactivated this panel
    // and must find it again to lock.
    if (engine::GameObject* lock = FindNamed(Owner(), "LockPanel", {}, true))
        lock->SetActive(isLocked_);
    if (displayTextBinding_)
        SetText(displayTextBinding_);
    ShowDescription();
    ShowRichDescription();
    // Evaluated before ShowMessage so that the same refresh shows the new value. With a binding
    // set, this replaces a message taken from the command.
    if (messageBinding_)
        message_ = messageBinding_(*this);
    ShowMessage();
    ApplyStyleAndSpriteColours();
}

engine::Text* UiElementBase::Label() const {
    return FindLabel(Owner());
}

// Without a label the binding is not evaluated and null is returned. Otherwise the label is
// returned so that the derived kinds can change its font afterwards.
engine::Text* UiElementBase::SetText(const TextBinding& text) {
    engine::Text* label = Label();
    if (label == nullptr)
        return nullptr;
    std::string shown = text(*this);
    // Text lays itself out again on every change; an unchanged label costs nothing.
    if (shown != label->GetText())
        label->SetText(shown);
    displayText_ = std::move(shown);
    // Font and colour are set on every call, even for unchanged text, so a font set on the label
    // elsewhere lasts only until the next refresh.
    if (gameConfigRead_) {
        label->SetFontName(primaryFont_);
        label->SetColor(GetDefaultTextColor());
    }
    return label;
}

void UiElementBase::ShowDescription() {
    engine::GameObject* part = FindNamed(Owner(), "Description", {}, true);
    if (part == nullptr)
        return;
    if (description_.empty()) {
        // descriptionShown_ only decides whether to log, so that periodic refreshes do not repeat
        // the line; the part itself is updated on each call.
        if (descriptionShown_ != std::string())
            engine::Log::Info("UIElementBase: {0} - Dissabling Description", Owner().Name());
        descriptionShown_ = std::string();
        part->SetActive(false);
        return;
    }
    if (descriptionShown_ != description_)
        engine::Log::Info("UIElementBase: Setting Description Text");
    descriptionShown_ = description_;
    ShowText(*part, description_, secondaryFont_, GetDefaultDescriptionTextColor(), gameConfigRead_);
}

void UiElementBase::ShowRichDescription() {
    engine::GameObject* holder = FindNamed(Owner(), "RichDescription", {}, true);
    if (holder == nullptr)
        return;
    engine::GameObject* rich = richDescription_.Get();
    // A description object that was never set or has since been destroyed hides the holder.
    if (rich == nullptr) {
        holder->SetActive(false);
        return;
    }
    holder->SetActive(true);
    // Refreshes repeat, so the object is attached only when it is not already in the holder.
    if (rich->Parent() != holder)
        rich->SetParent(holder, false);
    rich->GetTransform().SetLocalScale(glm::vec3(1.0f));
    auto& rect = engine::RectTransform::Ensure(*rich);
    // Anchors in opposite corners make the description stretch with its holder; the offsets from
    // those anchors are not touched.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
}

void UiElementBase::ShowMessage() {
    engine::GameObject* part = FindNamed(Owner(), "Message", {}, true);
    if (part == nullptr)
        return;
    engine::GameObject* panel = FindNamed(Owner(), "MessagePanel", {}, true);
    // "MessagePanel" is optional and is switched together with the text. Without a "Message" part
    // the method has already returned and the panel stays as it is.
    if (message_.empty()) {
        part->SetActive(false);
        if (panel != nullptr)
            panel->SetActive(false);
        return;
    }
    if (panel != nullptr)
        panel->SetActive(true);
    ShowText(*part, message_, secondaryFont_, GetDefaultMessageTextColor(), gameConfigRead_);
}

void UiElementBase::ApplyStyleAndSpriteColours() {
    if (styleOverrides_ && styleOverrides_->BackgroundOpacity) {
        if (auto* background = Owner().GetComponent<engine::Image>())
            background->SetAlpha(*styleOverrides_->BackgroundOpacity);
    }
    if (uiElementConfig_ == nullptr || uiElementConfig_->SpriteColorOverrides.empty())
        return;
    // Inactive images are coloured too, so that they look right when they are shown later.
    std::vector<engine::Image*> pictures = Owner().GetComponentsInChildren<engine::Image>(true);
    for (const auto& [key, colour] : uiElementConfig_->SpriteColorOverrides) {
        for (engine::Image* picture : pictures) {
            const auto& sprite = picture->GetSprite();
            if (!sprite || sprite->GetTexture() == nullptr)
                continue;
            // The key is a prefix of the texture's name, which SpriteRepository sets to the
            // picture's name: "Icon" fits "IconSword" but not "SmallIcon". If several keys fit one
            // texture, the last one visited wins.
            if (sprite->GetTexture()->Name().starts_with(key))
                picture->SetColor(colour);
        }
    }
}

// Later choices replace earlier ones: the primary colour, the style's name colour, the configured
// "Default" entry, then the entry for the verb. With "Default" white and the verb's entry red, the
// label is red whatever the style says.
glm::vec4 UiElementBase::GetDefaultTextColor() const {
    glm::vec4 colour =
        styleOverrides_ && styleOverrides_->NameColor ? *styleOverrides_->NameColor : primaryColor_;
    if (uiElementConfig_ != nullptr) {
        const auto& overrides = uiElementConfig_->DisplayTextColorOverrides;
        if (auto it = overrides.find("Default"); it != overrides.end())
            colour = it->second;
        if (auto it = overrides.find(verb_); it != overrides.end())
            colour = it->second;
    }
    return colour;
}

// The configuration's colour entries by verb apply to the label only; description and message know
// just the style and the game settings.
glm::vec4 UiElementBase::GetDefaultDescriptionTextColor() const {
    return styleOverrides_ && styleOverrides_->DescriptionColor ? *styleOverrides_->DescriptionColor
                                                                : secondaryColor_;
}

glm::vec4 UiElementBase::GetDefaultMessageTextColor() const {
    return styleOverrides_ && styleOverrides_->MessageColor ? *styleOverrides_->MessageColor : accentColor_;
}

// ----- clicks -----

std::shared_ptr<const core::UiElementEventPayload> UiElementBase::ClickPayload() {
    return std::make_shared<const core::UiElementEventPayload>(verb_, this, nullptr, OwnConfiguration());
}

void UiElementBase::Raise(core::EventType kind,
                          const std::shared_ptr<const core::UiElementEventPayload>& payload) {
    if (eventManager_ != nullptr)
        eventManager_->TriggerEvent(kind, payload);
}

void UiElementBase::OnClick() {
    // An element that shows a message still runs its command: the command's own feedback
    // explains the message ("Owned" items can still be equipped).
    if (isLocked_ || !message_.empty()) {
        Raise(core::EventType::UiButtonClickAttempted, ClickPayload());
    } else {
        // An accepted click counts as having seen the badge, so its entry is removed. A locked
        // element or one with a message keeps the entry.
        if (gameEventsRepository_ != nullptr && !verb_.empty())
            gameEventsRepository_->RemoveUIElementEffect(verb_);
        Raise(core::EventType::UiButtonClicked, ClickPayload());
    }
    // runPending_ drops clicks while a run is waiting: three taps within a delay of 0.3 seconds
    // execute the command once.
    if (isLocked_ || command_ == nullptr || runPending_)
        return;
    runPending_ = true;
    StartTask(ExecuteCommand());
}

engine::Task UiElementBase::ExecuteCommand() {
    // The local reference keeps this command alive through the wait, even if SetCommand replaces
    // it in the meantime.
    const std::shared_ptr<core::ICommand> command = command_;
    co_await engine::WaitSeconds(command->ExecutionDelay());
    // Cleared before the activity check; otherwise an element deactivated during the wait would
    // refuse to run its command ever after.
    runPending_ = false;
    // The task ends with the element; a deactivated element does not run its command either.
    if (!Owner().ActiveInHierarchy())
        co_return;
    command->Execute(parameter_);
}

void UiElementBase::OnCommandUpdatedUpdate() {
    const double now = GetWorld().GetClock().Time();
    // At 10.2 a notification is handled and sets the limit to 10.5, so one at 10.3 is skipped. At
    // 10.7 the limit becomes 10.5 again, which has already passed, so one at 10.8 is handled too.
    if (nextUpdate_ > now)
        return;
    // The first notification of the first half of a second is handled and the rest of that
    // half skipped; every notification in the second half is handled.
    nextUpdate_ = std::floor(now) + kNotificationWindow;
    if (command_ == nullptr)
        return;
    std::string message = command_->Message();
    // The message parts are touched only when the text has changed.
    if (message != message_) {
        message_ = std::move(message);
        ShowMessage();
    }
    // Locked means disabled and not allowed to run while disabled. OnClick obeys the new value at
    // once; the lock panel follows with the next UpdateButton.
    isLocked_ = command_->IsEnabled() ? false : !command_->AllowDissabledExecution();
}

// ----- badges -----

void UiElementBase::ProcessUIElementEffects(bool purge) {
    // Shows the badge recorded for this element's verb, if there is one. With `purge` the record
    // is removed afterwards, so that the same badge is not shown again by the next element with
    // that verb.
    if (verb_.empty() || gameEventsRepository_ == nullptr)
        return;
    const core::GameEvents& events = gameEventsRepository_->GetGameEvents();
    if (!events.UIElementVerbEffect)
        return;
    auto badge = events.UIElementVerbEffect->find(verb_);
    if (badge == events.UIElementVerbEffect->end())
        return;
    const int weighting = badge->second;
    if (uiElementConfig_ != nullptr && uiRepository_ != nullptr) {
        const auto& effects = uiElementConfig_->ParticleEffectOverrides;
        if (auto it = effects.find(verb_); it != effects.end()) {
            if (engine::GameObject* effect = uiRepository_->GetPrefabInstance(it->second)) {
                // The recorded weighting becomes the upper limit of particles: a weighting of 3
                // allows at most three at a time.
                if (auto* system = effect->GetComponentInChildren<engine::ParticleSystem>())
                    system->maxParticles = weighting;
                effect->SetParent(&Owner(), false);
                effect->GetTransform().SetPosition(glm::vec3(0.0f));
                // The local position is set after the world position and decides the result: the
                // effect sits at the element's own origin.
                effect->GetTransform().SetLocalPosition(glm::vec3(0.0f));
                effect->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            // No click event here: there was no tap to answer with a sound or a vibration.
        }
    }
    // Runs even when no effect is configured for the verb, so particle systems already built into
    // the element light up as well. An effect attached just above is included.
    SetParticleEffect(true, {});
    if (purge)
        gameEventsRepository_->RemoveUIElementEffect(verb_);
}

void UiElementBase::OnUiElementEffect(const core::EventPayloadPtr& payload) {
    const auto* event = dynamic_cast<const core::UiElementEventPayload*>(payload.get());
    // For this event the payload's name is compared with the verb, not with the object's name as
    // UiElement does.
    if (event != nullptr && event->UiElementName == verb_)
        ProcessUIElementEffects(true);
}

// ----- destruction -----

void UiElementBase::StopListeningToCommand() {
    if (listenedNotifier_ == nullptr)
        return;
    // The notifier is shared and can outlive the element, so a listener left behind would refer to
    // a destroyed object. Removal names the same method and object as the registration in
    // SetCommand.
    listenedNotifier_->Remove(core::Listener<>::Of<&UiElementBase::OnCommandUpdatedUpdate>(*this));
    listenedNotifier_.reset();
}

// Undoes both registrations, the one on the bus and the one on the command's notifier. Each has
// its own guard, so an element that was never initialised or has no command passes through.
void UiElementBase::OnDestroy() {
    if (eventManager_ != nullptr && listeningForEffects_) {
        eventManager_->StopListening(core::EventType::UiElementEffectAdded,
                                     core::EventListener::Of<&UiElementBase::OnUiElementEffect>(*this));
        listeningForEffects_ = false;
    }
    StopListeningToCommand();
}

// ----- kinds -----

bool PeriodicRefresh::Due(double now) {
    // True once per whole second of the clock, not once per second since the last time. A call at
    // 10.9 is due and sets the limit to 11.0, so 10.95 is refused and 11.0 is due again.
    if (next_ > now)
        return false;
    next_ = std::floor(now) + 1.0;
    return true;
}

void IconButton::Update() {
    if (refresh_.Due(GetWorld().GetClock().Time()))
        UpdateButton();
}

// The base method may have set the primary font, so the tertiary one has to be applied after it.
// An empty name leaves the base's choice.
engine::Text* IconButton::SetText(const TextBinding& text) {
    engine::Text* label = UiElementBase::SetText(text);
    if (label != nullptr && !TertiaryFont().empty())
        label->SetFontName(TertiaryFont());
    return label;
}

engine::Text* MainButton::SetText(const TextBinding& text) {
    engine::Text* label = UiElementBase::SetText(text);
    if (label != nullptr && !PrimaryFont().empty())
        label->SetFontName(PrimaryFont());
    return label;
}

// Works like IconButton but with the secondary font.
engine::Text* MainIconButton::SetText(const TextBinding& text) {
    engine::Text* label = UiElementBase::SetText(text);
    if (label != nullptr && !SecondaryFont().empty())
        label->SetFontName(SecondaryFont());
    return label;
}

// The refresh evaluates the text and message bindings anew, so a changed value appears within
// about a second without a call from outside.
void TextElement::Update() {
    if (refresh_.Due(GetWorld().GetClock().Time()))
        UpdateButton();
}

}  // namespace tarnwell::ui
