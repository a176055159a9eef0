/*
 * Builds styled dialog payloads from settings read once. The constructor looks up the settings and
 * copies fonts, colours and two animations into members. Each payload method then fills a fresh
 * MessageContent with its own text, size, animation and button type, passes it through Styled for
 * the common look, and wraps the result in a new shared payload. Feedback texts are not copied:
 * they are looked up in the settings on each request.
 */
#include "ui/dialogs/UserInterfaceStyleFacade.h"

#include "core/config/Config.h"
#include "core/settings/GameSettingsLookup.h"

#include <utility>

namespace tarnwell::ui {
namespace {

// Styled writes this time into every payload, but among the methods here only
// GetInGameAlertPayload also sets autoClose.
constexpr float kAutoCloseSeconds = 3.5f;
constexpr float kMessageTextSize = 35.0f;
constexpr float kLargeTextSize = 65.0f;
// What a store or inventory outcome without a feedback entry shows.
constexpr const char* kNeutralFeedbackTitle = "Notice";
constexpr const char* kNeutralFeedbackMessage = "That could not be done right now.";

}  // namespace

UserInterfaceStyleFacade::UserInterfaceStyleFacade(
    std::shared_ptr<core::IUiRepository> uiRepository,
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider)
    : uiRepository_(std::move(uiRepository)), configurationProvider_(std::move(configurationProvider)) {
    // Uses the members, because the parameters of the same purpose were moved from in the
    // initialiser list. A null provider gives null settings, and the early return below then keeps
    // the defaults of the header.
    gameConfig_ = configurationProvider_ ? core::FindGameSettings(*configurationProvider_) : nullptr;
    if (gameConfig_ == nullptr)
        return;
    // Only the fonts need the repository; without it they stay null while colours and animations
    // are still taken from the settings.
    if (uiRepository_) {
        primaryFont_ = uiRepository_->GetFont(gameConfig_->PrimaryFont);
        secondaryFont_ = uiRepository_->GetFont(gameConfig_->SecondaryFont);
        tertiaryFont_ = uiRepository_->GetFont(gameConfig_->TertiaryFont);
    }
    primaryColor_ = gameConfig_->PrimaryColour;
    secondaryColor_ = gameConfig_->SecondaryColor;
    accentColor_ = gameConfig_->AccentColour;
    messageDialogAnimation_ = gameConfig_->DefaultMessageDialogAnimation;
    inGameDialogAnimation_ = gameConfig_->DefaultInGameDialogAnimation;
}

// Runs last in each payload method, so whatever a caller put into these five fields is
// overwritten; other fields pass through unchanged. The pairing is crossed: the title takes the
// primary font with the secondary colour, the body the secondary font with the primary colour.
core::MessageContent UserInterfaceStyleFacade::Styled(core::MessageContent content) const {
    content.titleFont = primaryFont_;
    content.contentFont = secondaryFont_;
    content.titleColor = secondaryColor_;
    content.contentColor = primaryColor_;
    content.autoCloseTime = kAutoCloseSeconds;
    return content;
}

std::shared_ptr<core::DialogPayload> UserInterfaceStyleFacade::GetDefaultContentMessagePayload(
    const std::string& message, const std::string& title) const {
    core::MessageContent content;
    content.message = message;
    content.title = title;
    content.contentSize = kMessageTextSize;
    content.animation = messageDialogAnimation_;
    content.buttonType = core::UIButtonType::MainButton;
    return std::make_shared<core::DialogPayload>(Styled(std::move(content)));
}

// Sets no title, and takes its animation from the in-game setting rather than the message dialog
// one.
std::shared_ptr<core::DialogPayload> UserInterfaceStyleFacade::GetInGameAlertPayload(
    const std::string& message) const {
    core::MessageContent content;
    content.message = message;
    content.autoClose = true;
    content.contentSize = kLargeTextSize;
    content.transparentBackground = true;
    content.animation = inGameDialogAnimation_;
    content.buttonType = core::UIButtonType::MainButton;
    return std::make_shared<core::DialogPayload>(Styled(std::move(content)));
}

// Falls through to the neutral text both when there are no settings and when the outcome has no
// entry, so callers get a filled title and message either way.
core::InteractionFeedback UserInterfaceStyleFacade::GetInteractionFeedback(
    core::InteractionResult interactionResult) const {
    if (gameConfig_ != nullptr) {
        const auto found = gameConfig_->FeedbackText.find(interactionResult);
        if (found != gameConfig_->FeedbackText.end())
            return found->second;
    }
    return {kNeutralFeedbackTitle, kNeutralFeedbackMessage};
}

// The local is named dialog because content is already the object to embed. Commands and context
// are moved out of the by-value parameters, and the animation is fixed here, not read from the
// settings.
std::shared_ptr<core::DialogPayload> UserInterfaceStyleFacade::GetGenericDialogPayload(
    const std::string& message, const std::string& title, core::CommandList commands,
    engine::Handle<engine::GameObject> content, std::any context) const {
    core::MessageContent dialog;
    dialog.message = message;
    dialog.title = title;
    dialog.contentSize = kLargeTextSize;
    dialog.animation = core::UIAnimationType::FadeIn;
    dialog.buttonOverrides = std::move(commands);
    dialog.commandContext = std::move(context);
    dialog.genericContent = content;
    dialog.buttonType = core::UIButtonType::MainButton;
    return std::make_shared<core::DialogPayload>(Styled(std::move(dialog)));
}

std::shared_ptr<core::LevelCompletePayload> UserInterfaceStyleFacade::GetVictoryDialogPayload() const {
    core::MessageContent content;
    content.contentSize = kLargeTextSize;
    content.animation = core::UIAnimationType::Elastic;
    content.buttonType = core::UIButtonType::IconButton;
    return std::make_shared<core::LevelCompletePayload>(Styled(std::move(content)));
}

std::shared_ptr<core::LevelFailedPayload> UserInterfaceStyleFacade::GetDefeatDialogPayload() const {
    core::MessageContent content;
    content.contentSize = kLargeTextSize;
    content.animation = core::UIAnimationType::FadeIn;
    content.buttonType = core::UIButtonType::MainButton;
    return std::make_shared<core::LevelFailedPayload>(Styled(std::move(content)));
}

}  // namespace tarnwell::ui
