/*
 * Shows or hides a panel in answer to two bus events. Start registers one handler for each event
 * and OnDestroy removes them; both handlers pass through SetOpen, which drops events meant for
 * other objects. The open state is not stored here: SetOpen writes it to the animator or canvas
 * group and IsOpen reads it back from there, both asking the animator first.
 */
#include "ui/UiElement.h"

#include "core/events/payloads/UiElementEventPayload.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <utility>

namespace tarnwell::ui {
namespace {

constexpr const char* kOpenFlag = "Open";

}  // namespace

UiElement::UiElement(std::shared_ptr<core::IEventManager> eventManager)
    : eventManager_(std::move(eventManager)) {}

void UiElement::Start() {
    if (eventManager_ == nullptr)
        return;
    eventManager_->StartListening(core::EventType::OpenUIElement,
                                  core::EventListener::Of<&UiElement::OnOpenUIElement>(*this));
    eventManager_->StartListening(core::EventType::CloseUIElement,
                                  core::EventListener::Of<&UiElement::OnCloseUIElement>(*this));
    listening_ = true;
}

void UiElement::OnDestroy() {
    // The flag is set only after registering with an existing bus, so this test also covers an
    // element made without one.
    if (!listening_)
        return;
    eventManager_->StopListening(core::EventType::OpenUIElement,
                                 core::EventListener::Of<&UiElement::OnOpenUIElement>(*this));
    eventManager_->StopListening(core::EventType::CloseUIElement,
                                 core::EventListener::Of<&UiElement::OnCloseUIElement>(*this));
    listening_ = false;
}

void UiElement::OnOpenUIElement(const core::EventPayloadPtr& payload) {
    SetOpen(payload, true);
}

void UiElement::OnCloseUIElement(const core::EventPayloadPtr& payload) {
    SetOpen(payload, false);
}

// The animator's flag changes as soon as the event is handled, so the answer can be true while the
// panel is still sliding in. For a canvas group, partial visibility such as an alpha of 0.3 counts
// as open.
bool UiElement::IsOpen() const {
    if (const auto* animator = Owner().GetComponent<engine::Animator>())
        return animator->GetBool(kOpenFlag);
    if (const auto* group = Owner().GetComponent<engine::CanvasGroup>())
        return group->alpha > 0.0f;
    return false;
}

void UiElement::SetOpen(const core::EventPayloadPtr& payload, bool open) {
    // A null payload or one of another type casts to null and is ignored, as is a name that
    // differs from the object's.
    const auto* event = dynamic_cast<const core::UiElementEventPayload*>(payload.get());
    if (event == nullptr || event->UiElementName != Owner().Name())
        return;
    if (auto* animator = Owner().GetComponent<engine::Animator>()) {
        animator->SetBool(kOpenFlag, open);
        return;
    }
    // Panels without an animated slide show and hide at once through their canvas group.
    if (auto* group = Owner().GetComponent<engine::CanvasGroup>()) {
        group->alpha = open ? 1.0f : 0.0f;
        group->interactable = open;
        group->blocksRaycasts = open;
    }
}

}  // namespace tarnwell::ui
