/*
 * Reports a refused command in two steps: an OperationFailed event that carries the command, then
 * an overlay dialog whose texts come from the style's feedback for the result.
 */
#include "core/commands/StoreRefusal.h"

#include "core/events/payloads/UiElementEventPayload.h"

namespace tarnwell::core {

// A null command is accepted and is reported with an empty verb.
void StoreRefusal::RaiseOperationFailed(IEventManager& eventManager,
                                        const std::shared_ptr<ICommand>& command) {
    eventManager.TriggerEvent(
        EventType::OperationFailed,
        std::make_shared<const UiElementEventPayload>(command != nullptr ? command->Verb() : std::string(),
                                                      nullptr, command, nullptr));
}

// A given message replaces only the feedback's text, even when it is an empty string; the title
// still follows the result.
void StoreRefusal::Show(IEventManager& eventManager, const IUserInterfaceStyleFacade& style,
                        const std::shared_ptr<ICommand>& command, InteractionResult result,
                        const std::optional<std::string>& message) {
    RaiseOperationFailed(eventManager, command);
    const InteractionFeedback feedback = style.GetInteractionFeedback(result);
    eventManager.TriggerEvent(
        EventType::ShowOverlayDialog,
        style.GetDefaultContentMessagePayload(message.value_or(feedback.Message()), feedback.Title()));
}

}  // namespace tarnwell::core
