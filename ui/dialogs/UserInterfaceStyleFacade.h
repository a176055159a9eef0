/*
 * Keeps the fonts, colours and animations chosen at construction and hands them out, singly
 * through the getters or combined in dialog payloads. No method changes them afterwards, so new
 * values in the settings show only in a facade built later; feedback texts are the exception,
 * being read from the settings at each request. The queries are const and each payload is a new
 * object, so changing one payload's fields leaves the next one unaffected.
 */
#pragma once
// The style facade of a scene over the settings of the configuration "Game". Without that
// configuration it holds no settings: fonts stay null, colours transparent black, animations
// None, and every outcome gets the neutral feedback.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Inject.h"

#include <memory>

namespace tarnwell::ui {

class UserInterfaceStyleFacade final : public core::IUserInterfaceStyleFacade {
public:
    using Inject =
        engine::Deps<engine::Maybe<core::IUiRepository>, engine::Maybe<core::IPrefabConfigurationProvider>>;

    // Both arguments may be null. With a configuration but no repository, for example, the colours
    // and animations are filled and the three fonts stay null.
    UserInterfaceStyleFacade(std::shared_ptr<core::IUiRepository> uiRepository,
                             std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider);

    // May return null, as may the other two font getters, so users must test the result.
    [[nodiscard]] std::shared_ptr<engine::Font> PrimaryFont() const override { return primaryFont_; }
    [[nodiscard]] std::shared_ptr<engine::Font> SecondaryFont() const override { return secondaryFont_; }
    [[nodiscard]] std::shared_ptr<engine::Font> TertiaryFont() const override { return tertiaryFont_; }
    [[nodiscard]] glm::vec4 PrimaryColor() const override { return primaryColor_; }
    [[nodiscard]] glm::vec4 SecondaryColor() const override { return secondaryColor_; }
    [[nodiscard]] glm::vec4 AccentColor() const override { return accentColor_; }

    [[nodiscard]] std::shared_ptr<core::DialogPayload> GetDefaultContentMessagePayload(
        const std::string& message, const std::string& title) const override;
    [[nodiscard]] std::shared_ptr<core::DialogPayload> GetInGameAlertPayload(
        const std::string& message) const override;
    [[nodiscard]] core::InteractionFeedback GetInteractionFeedback(
        core::InteractionResult interactionResult) const override;
    [[nodiscard]] std::shared_ptr<core::DialogPayload> GetGenericDialogPayload(
        const std::string& message, const std::string& title, core::CommandList commands,
        engine::Handle<engine::GameObject> content, std::any context) const override;
    // This payload and the defeat one carry style only: no title or message is set for them.
    [[nodiscard]] std::shared_ptr<core::LevelCompletePayload> GetVictoryDialogPayload() const override;
    [[nodiscard]] std::shared_ptr<core::LevelFailedPayload> GetDefeatDialogPayload() const override;

    [[nodiscard]] core::UIAnimationType MessageDialogAnimation() const { return messageDialogAnimation_; }
    [[nodiscard]] core::UIAnimationType InGameDialogAnimation() const { return inGameDialogAnimation_; }

private:
    /// The shared style: title and body fonts and colours.
    [[nodiscard]] core::MessageContent Styled(core::MessageContent content) const;

    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    // Not owned, and null when no settings were found. GetInteractionFeedback reads through it
    // long after construction, so the settings must outlive this facade.
    const core::GameSettings* gameConfig_ = nullptr;
    // Used only by GetDefaultContentMessagePayload; the generic, victory and defeat dialogs name
    // their animations themselves.
    core::UIAnimationType messageDialogAnimation_ = core::UIAnimationType::None;
    core::UIAnimationType inGameDialogAnimation_ = core::UIAnimationType::None;
    std::shared_ptr<engine::Font> primaryFont_;
    std::shared_ptr<engine::Font> secondaryFont_;
    std::shared_ptr<engine::Font> tertiaryFont_;
    // Four zero components, so alpha is zero too: transparent black until the settings supply a
    // colour.
    glm::vec4 primaryColor_{0.0f};
    glm::vec4 secondaryColor_{0.0f};
    glm::vec4 accentColor_{0.0f};
};

}  // namespace tarnwell::ui
