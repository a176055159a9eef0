/*
 * Shows the text of a text payload and answers the close button. Closing is only requested, by
 * raising CloseDialog through the event manager; nothing here hides or destroys the dialog itself.
 */
#include "ui/dialogs/ErrorMessageDialogContentStrategy.h"

#include "core/events/payloads/TextPayload.h"

#include <utility>

namespace tarnwell::ui {

ErrorMessageDialogContentStrategy::ErrorMessageDialogContentStrategy(
    std::shared_ptr<core::IEventManager> eventManager)
    : eventManager_(std::move(eventManager)) {}

void ErrorMessageDialogContentStrategy::Awake() {
    // The listener holds a handle instead of a bare pointer, so a click that comes after this
    // component is destroyed does nothing.
    if (engine::Button* button = CloseButton.Get())
        button->onClick.AddListener([self = engine::Handle<ErrorMessageDialogContentStrategy>(this)] {
            if (auto* still = self.Get())
                still->Close();
        });
}

bool ErrorMessageDialogContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    return dynamic_cast<const core::TextPayload*>(content.get()) != nullptr;
}

void ErrorMessageDialogContentStrategy::SetContent(
    const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* payload = dynamic_cast<const core::TextPayload*>(content.get());
    // Null content or another payload type ends here and leaves the text as it was.
    if (payload == nullptr)
        return;
    if (engine::Text* text = Content.Get())
        text->SetText(payload->Text);
}

void ErrorMessageDialogContentStrategy::Close() {
    if (eventManager_)
        eventManager_->TriggerEvent(core::EventType::CloseDialog);
}

}  // namespace tarnwell::ui
