#pragma once
// The style of a scene's dialogs: the game's fonts and colours, the feedback texts of store and
// inventory outcomes, and ready-made dialog payloads into which callers put only their texts,
// commands and content. One per scene, read from the game settings once.

#include "core/commands/ICommandFwd.h"
#include "core/contracts/inventory/InteractionResult.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/events/payloads/LevelCompletePayload.h"
#include "core/events/payloads/LevelFailedPayload.h"
#include "core/settings/InteractionFeedback.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <glm/vec4.hpp>

#include <any>
#include <memory>
#include <string>

namespace engine {
class Font;
}

namespace tarnwell::core {

class IUserInterfaceStyleFacade {
public:
    virtual ~IUserInterfaceStyleFacade() = default;

    /// Null when the settings or the font are missing.
    [[nodiscard]] virtual std::shared_ptr<engine::Font> PrimaryFont() const = 0;
    [[nodiscard]] virtual std::shared_ptr<engine::Font> SecondaryFont() const = 0;
    [[nodiscard]] virtual std::shared_ptr<engine::Font> TertiaryFont() const = 0;
    /// Transparent black when the settings are missing.
    [[nodiscard]] virtual glm::vec4 PrimaryColor() const = 0;
    [[nodiscard]] virtual glm::vec4 SecondaryColor() const = 0;
    [[nodiscard]] virtual glm::vec4 AccentColor() const = 0;

    /// A titled message with the template's own buttons, opened with the message animation.
    [[nodiscard]] virtual std::shared_ptr<DialogPayload> GetDefaultContentMessagePayload(
        const std::string& message, const std::string& title) const = 0;
    /// A short untitled alert without background that closes itself after 3.5 s.
    [[nodiscard]] virtual std::shared_ptr<DialogPayload> GetInGameAlertPayload(
        const std::string& message) const = 0;
    /// The title and message for an outcome; a neutral pair for an outcome without an entry.
    [[nodiscard]] virtual InteractionFeedback GetInteractionFeedback(
        InteractionResult interactionResult) const = 0;
    /// A dialog whose buttons are `commands`, handed `context` when tapped, above `content`.
    [[nodiscard]] virtual std::shared_ptr<DialogPayload> GetGenericDialogPayload(
        const std::string& message, const std::string& title, CommandList commands,
        engine::Handle<engine::GameObject> content, std::any context) const = 0;
    /// The style of the victory dialog; its content fills in the rest.
    [[nodiscard]] virtual std::shared_ptr<LevelCompletePayload> GetVictoryDialogPayload() const = 0;
    /// The style of the defeat dialog; its content fills in the rest.
    [[nodiscard]] virtual std::shared_ptr<LevelFailedPayload> GetDefeatDialogPayload() const = 0;
};

}  // namespace tarnwell::core
