/*
 * Both ways of executing drop their argument and meet in Open, so a typed and a type-erased call
 * have the same effect.
 */
#include "ui/hud/OpenUiElementCommand.h"

#include "core/events/payloads/UiElementEventPayload.h"

#include <utility>

namespace tarnwell::ui {

OpenUiElementCommand::OpenUiElementCommand(std::string elementName,
                                           std::shared_ptr<core::IEventManager> eventManager)
    : elementName_(std::move(elementName)), eventManager_(std::move(eventManager)) {}

void OpenUiElementCommand::Execute(std::string /*param*/) {
    Open();
}

void OpenUiElementCommand::ExecuteAny(std::any /*param*/) {
    Open();
}

void OpenUiElementCommand::Open() {
    if (eventManager_ == nullptr)
        return;
    // The payload carries the name alone: its other three arguments are null, so a listener has
    // only the name to go by.
    eventManager_->TriggerEvent(
        core::EventType::OpenUIElement,
        std::make_shared<const core::UiElementEventPayload>(elementName_, nullptr, nullptr, nullptr));
}

}  // namespace tarnwell::ui
