/*
 * Builds a fresh tree of interface objects under its own object for each dialog payload and tears
 * it down on close or replacement. Start registers the two listeners and OnDestroy removes them;
 * in between, showing a dialog runs Clear and then Build. shown_ keeps the payload, and through it
 * the button commands, alive while the dialog is up, because the buttons hold only weak
 * references.
 */
#include "actors/interaction/InteractionDialogView.h"

#include "core/commands/ICommand.h"
#include "core/contracts/actors/IInteractive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <utility>

namespace tarnwell::actors {
namespace {

engine::RectTransform& Row(engine::GameObject& parent, const std::string& name, float height) {
    auto& row = parent.CreateChild(name).AddComponent<engine::RectTransform>();
    row.Owner().AddComponent<engine::LayoutElement>().preferredHeight = height;
    return row;
}

engine::Text& Label(engine::GameObject& parent, const std::string& text, float size) {
    auto& r = parent.CreateChild("Text").AddComponent<engine::RectTransform>();
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({0, 0});
    auto& label = r.Owner().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label must not catch the pointer, or it would cover the button it is drawn on.
    label.raycastTarget = false;
    return label;
}

void Run(core::ICommand& command, const std::any& context) {
    // The pointer form of any_cast yields null on another type instead of throwing, so other
    // contexts are passed on as they are. The test is on the held type: a null IInteractive* still
    // takes the first branch.
    if (auto* const* character = std::any_cast<core::IInteractive*>(&context))
        command.Execute(*character);
    else
        command.Execute(context);
}

}  // namespace

InteractionDialogView::InteractionDialogView(std::shared_ptr<core::IEventManager> eventManager)
    : eventManager_(std::move(eventManager)) {}

void InteractionDialogView::Start() {
    // Runs even without an event manager, so the panel starts with its backdrop off.
    Clear();
    if (!eventManager_)
        return;
    eventManager_->StartListening(
        core::EventType::ShowOverlayDialog,
        core::EventListener::Of<&InteractionDialogView::OnShowOverlayDialog>(*this));
    eventManager_->StartListening(core::EventType::CloseDialog,
                                  core::EventListener::Of<&InteractionDialogView::OnCloseDialog>(*this));
    listening_ = true;
}

void InteractionDialogView::OnDestroy() {
    if (!listening_)
        return;
    eventManager_->StopListening(core::EventType::ShowOverlayDialog,
                                 core::EventListener::Of<&InteractionDialogView::OnShowOverlayDialog>(*this));
    eventManager_->StopListening(core::EventType::CloseDialog,
                                 core::EventListener::Of<&InteractionDialogView::OnCloseDialog>(*this));
    listening_ = false;
}

void InteractionDialogView::OnShowOverlayDialog(const core::EventPayloadPtr& payload) {
    // A null payload or one of another type casts to null and leaves the dialog on screen as it
    // is.
    auto dialog = std::dynamic_pointer_cast<const core::DialogPayload>(payload);
    if (!dialog)
        return;
    // Clear resets shown_, so it has to run before the new payload is stored; the other way round
    // the commands could lose their owner and the buttons would do nothing.
    Clear();
    shown_ = dialog;
    Build(*dialog);
}

void InteractionDialogView::OnCloseDialog(const core::EventPayloadPtr& /*payload*/) {
    Clear();
}

void InteractionDialogView::Clear() {
    shown_.reset();
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) GetWorld().Destroy(Owner().Child(i));
    if (auto* backdrop = Owner().GetComponent<engine::Image>())
        backdrop->SetEnabled(false);
}

void InteractionDialogView::Build(const core::DialogPayload& dialog) {
    if (auto* backdrop = Owner().GetComponent<engine::Image>())
        backdrop->SetEnabled(true);
    auto& panel = Owner().CreateChild("Dialog").AddComponent<engine::RectTransform>();
    panel.SetAnchorMin({0.05f, 0.1f});
    panel.SetAnchorMax({0.95f, 0.9f});
    panel.SetOffsetMin({0, 0});
    panel.SetOffsetMax({0, 0});
    panel.Owner().AddComponent<engine::Image>().SetColor({0.12f, 0.14f, 0.2f, 0.95f});
    auto& column = panel.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.padding = {16, 16, 16, 16};
    column.spacing = 10;
    // Rows keep their preferred heights instead of stretching: with one button, 40 + 90 + 44, two
    // gaps of 10 and 32 of padding come to 226.
    column.childForceExpandHeight = false;
    Label(Row(panel.Owner(), "Title", 40).Owner(), "<b>" + dialog.Title + "</b>", 30);
    Label(Row(panel.Owner(), "Message", 90).Owner(), dialog.Message, 22);
    for (const auto& command : dialog.ButtonOverrides.value_or(core::CommandList{})) {
        auto& row = Row(panel.Owner(), command->Verb(), 44);
        row.Owner().AddComponent<engine::Image>().SetColor({0.85f, 0.55f, 0.1f, 1});
        std::weak_ptr<core::ICommand> weak = command;
        std::any context = dialog.MessageContext;
        // lock() keeps the command alive through its own run, even when that run opens another
        // dialog and Clear drops the payload that owned it.
        row.Owner().AddComponent<engine::Button>().onClick.AddListener([weak, context] {
            if (const auto still = weak.lock())
                Run(*still, context);
        });
        Label(row.Owner(), command->Verb(), 22).SetColor({0.05f, 0.05f, 0.08f, 1});
    }
}

}  // namespace tarnwell::actors
