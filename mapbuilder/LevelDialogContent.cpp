/*
 * Turns button clicks into the virtual Submit and Close, and uses the message widget as the only
 * store of a refusal, so what Refusal returns is what is shown. A missing button is left unwired,
 * and without a text widget Refuse does nothing.
 */
#include "mapbuilder/LevelDialogContent.h"

#include "core/events/IEventManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tarnwell::mapbuilder {

LevelDialogContent::LevelDialogContent(std::shared_ptr<core::IEventManager> events)
    : events_(std::move(events)) {}

void LevelDialogContent::Awake() {
    // The listeners capture a handle instead of this, so a click that outlives the dialog finds
    // null and is dropped.
    const engine::Handle<LevelDialogContent> self(this);
    if (engine::Button* submit = submitButton.Get())
        submit->onClick.AddListener([self] {
            if (auto* still = self.Get())
                still->Submit();
        });
    if (engine::Button* cancel = cancelButton.Get())
        cancel->onClick.AddListener([self] {
            if (auto* still = self.Get())
                still->Close();
        });
}

void LevelDialogContent::Close() {
    if (events_ != nullptr)
        events_->TriggerEvent(core::EventType::CloseDialog);
}

void LevelDialogContent::Refuse(const std::string& why) {
    if (engine::Text* text = message.Get())
        text->SetText(why);
}

std::string LevelDialogContent::Refusal() const {
    const engine::Text* text = message.Get();
    return text != nullptr ? std::string(text->GetText()) : std::string();
}

}  // namespace tarnwell::mapbuilder
