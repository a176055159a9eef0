/*
 * Fits a message template to one payload record: it fills texts, colours and fonts, hides parts
 * the payload leaves out and swaps in the payload's own buttons. SetContent passes the record to
 * Apply, which sets the auto-close and animation values for the host and then works through the
 * parts. A click on the close button ends in Close, which only raises CloseDialog.
 */
#include "ui/dialogs/MessageDialogContentStrategy.h"

#include "core/events/payloads/DialogPayload.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr float kButtonCellHeight = 100.0f;
// Stands in when the payload names no colour, so the template's own text colour is replaced even
// then; a missing font, by contrast, keeps the template's font.
constexpr glm::vec4 kWhite{1.0f};

void Deactivate(engine::GameObject* object) {
    if (object != nullptr)
        object->SetActive(false);
}

// Deactivates each child as well, so that it is out of view whatever moment Destroy takes effect.
// The index only counts up, which relies on Destroy leaving the child in the parent's list during
// the loop.
void DestroyChildren(engine::GameObject& parent) {
    engine::World& world = parent.GetWorld();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        parent.Child(i).SetActive(false);
        world.Destroy(parent.Child(i));
    }
}

}  // namespace

MessageDialogContentStrategy::MessageDialogContentStrategy(std::shared_ptr<core::IEventManager> eventManager,
                                                           std::shared_ptr<core::IGuiStrategy> guiStrategy)
    : eventManager_(std::move(eventManager)), guiStrategy_(std::move(guiStrategy)) {}

void MessageDialogContentStrategy::Awake() {
    engine::GameObject* ok = OkButton.Get();
    auto* button = ok != nullptr ? ok->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr)
        button->onClick.AddListener([self = engine::Handle<MessageDialogContentStrategy>(this)] {
            if (auto* content = self.Get())
                content->Close();
        });
}

bool MessageDialogContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    return dynamic_cast<const core::DialogPayload*>(content.get()) != nullptr;
}

void MessageDialogContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& content) {
    // The cast is to the base record, wider than the DialogPayload that CanHandle asks for, so
    // classes derived from this one can pass their own records through.
    if (const auto* payload = dynamic_cast<const core::MessageContentPayloadBase*>(content.get()))
        Apply(*payload);
}

void MessageDialogContentStrategy::Close() {
    if (eventManager_)
        eventManager_->TriggerEvent(core::EventType::CloseDialog);
}

void MessageDialogContentStrategy::Apply(const core::MessageContentPayloadBase& payload) {
    SetAutoClose(payload.AutoClose);
    SetAutoCloseTime(payload.AutoCloseTime);
    SetAnimation(payload.Animation);
    engine::Text* title = Title.Get();
    if (payload.Title.empty() && title != nullptr)
        title->Owner().SetActive(false);
    // The host's timer ends such a dialog, so the template's close button is hidden.
    if (payload.AutoClose)
        Deactivate(OkButton.Get());
    if (payload.ButtonOverrides)
        ReplaceButtons(payload);
    ShowMessage(payload);
    if (title != nullptr) {
        title->SetText(payload.Title);
        title->SetColor(payload.TitleColor.value_or(kWhite));
        if (payload.TitleFont)
            title->SetFont(payload.TitleFont);
    }
    if (payload.TransparentBackground())
        Deactivate(BackgroundTransform.Get());
    ShowGenericContent(payload);
}

// Clears the panel, then gives every grid cell the widest new button's width: buttons 120, 180 and
// 90 wide make cells of 180 by 100. A null command or a null result skips that button without
// ending the loop.
void MessageDialogContentStrategy::ReplaceButtons(const core::MessageContentPayloadBase& payload) {
    engine::GameObject* panel = CommandPannel.Get();
    if (panel == nullptr)
        return;
    DestroyChildren(*panel);
    float widest = 0.0f;
    bool made = false;
    for (const auto& command : *payload.ButtonOverrides) {
        engine::GameObject* button =
            guiStrategy_ && command
                ? guiStrategy_->GetButton(command, payload.MessageContext, payload.ButtonType, true, false)
                : nullptr;
        if (button == nullptr)
            continue;
        button->SetParent(panel, false);
        widest = std::max(widest, engine::RectTransform::Ensure(*button).SizeDelta().x);
        made = true;
    }
    // An empty list leaves the button area empty and its cells as the template has them.
    auto* grid = panel->GetComponent<engine::GridLayoutGroup>();
    if (grid != nullptr && made)
        grid->cellSize = {widest, kButtonCellHeight};
}

void MessageDialogContentStrategy::ShowMessage(const core::MessageContentPayloadBase& payload) {
    engine::Text* content = Content.Get();
    if (content == nullptr)
        return;
    if (payload.Message.empty()) {
        content->Owner().SetActive(false);
        return;
    }
    // Turns the text on even where the template has it switched off.
    content->Owner().SetActive(true);
    content->SetText(payload.Message);
    content->SetColor(payload.ContentColor.value_or(kWhite));
    if (payload.ContentFont)
        content->SetFont(payload.ContentFont);
    content->SetFontSize(payload.ContentSize());
}

void MessageDialogContentStrategy::ShowGenericContent(const core::MessageContentPayloadBase& payload) {
    engine::GameObject* area = GenericContent.Get();
    if (area == nullptr)
        return;
    engine::GameObject* extra = payload.GenericContent.Get();
    if (extra == nullptr) {
        area->SetActive(false);
        return;
    }
    area->SetActive(true);
    // The old children go before the payload's object moves in; the other way round it would be
    // destroyed with them.
    DestroyChildren(*area);
    extra->SetParent(area, false);
}

}  // namespace tarnwell::ui
