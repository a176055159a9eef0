/*
 * Shows or hides the in-game display in answer to events. The handlers only queue the wanted
 * state; Update applies the newest entry and drops the rest, so several events between two updates
 * lead to one change. Start subscribes and finds the canvas, and OnDestroy unsubscribes.
 */
#include "ui/hud/InGameUI.h"

#include "core/contracts/actors/IInteractive.h"
#include "core/events/Listener.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/events/payloads/GameMenuPayload.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <any>
#include <utility>

namespace tarnwell::ui {
namespace {

using core::EventListener;
using core::EventType;

// Dialogs that cover play: the game menu and a character's conversation.
bool CoversPlay(const core::IEventPayload* payload) {
    // A null payload fails both casts and so counts as not covering play.
    if (dynamic_cast<const core::GameMenuPayload*>(payload) != nullptr)
        return true;
    const auto* dialog = dynamic_cast<const core::DialogPayload*>(payload);
    if (dialog == nullptr)
        return false;
    // The pointer form of any_cast returns null on another type instead of throwing. The match is
    // exact: a context holding a pointer to a derived type is not recognised. The stored pointer
    // may itself be null, hence the second test.
    const auto* character = std::any_cast<core::IInteractive*>(&dialog->MessageContext);
    return character != nullptr && *character != nullptr;
}

}  // namespace

InGameUI::InGameUI(std::shared_ptr<core::IEventManager> eventManager)
    : eventManager_(std::move(eventManager)) {}

void InGameUI::Listen(bool start) {
    // Makes repeated calls harmless: a second start does not subscribe twice, and a stop without a
    // start does nothing.
    if (eventManager_ == nullptr || listening_ == start)
        return;
    listening_ = start;
    const auto apply = [&](EventType type, const EventListener& listener) {
        if (start)
            eventManager_->StartListening(type, listener);
        else
            eventManager_->StopListening(type, listener);
    };
    // One list serves both directions, so an event added here is also released on destruction.
    apply(EventType::LevelComplete, EventListener::Of<&InGameUI::OnHide>(*this));
    apply(EventType::LevelFailed, EventListener::Of<&InGameUI::OnHide>(*this));
    apply(EventType::PlayerDeath, EventListener::Of<&InGameUI::OnHide>(*this));
    apply(EventType::ShowOverlayDialog, EventListener::Of<&InGameUI::OnOverlayDialog>(*this));
    apply(EventType::CloseDialog, EventListener::Of<&InGameUI::OnCloseDialog>(*this));
}

void InGameUI::Start() {
    Listen(true);
    canvas_ = Owner().GetComponentInChildren<engine::Canvas>(true);
    if (canvas_.Get() == nullptr)
        engine::Log::Error("InGameUI: No canvas found on {0}", Owner().Name());
}

void InGameUI::Update() {
    if (activeStateQueue_.empty())
        return;
    // The last request wins: a hide followed by a close, queued as false then true, leaves the
    // display shown.
    const bool state = activeStateQueue_.back();
    // Cleared before the canvas test, so without a canvas requests are discarded rather than
    // piling up.
    activeStateQueue_.clear();
    engine::Canvas* canvas = canvas_.Get();
    if (canvas == nullptr)
        return;
    engine::Log::Info("InGameUI: Setting {0} active to {1}", Owner().Name(), state ? "True" : "False");
    if (auto* ui = GetWorld().FindModule<engine::UiSystem>())
        ui->ForceUpdateCanvases();
    canvas->SetEnabled(state);
    // The object is kept active even when hiding; visibility rests on the canvas's enabled flag
    // alone.
    canvas->Owner().SetActive(true);
}

void InGameUI::OnDestroy() {
    Listen(false);
}

void InGameUI::OnHide(const core::EventPayloadPtr& /*payload*/) {
    activeStateQueue_.push_back(false);
}

void InGameUI::OnOverlayDialog(const core::EventPayloadPtr& payload) {
    // Other overlay dialogs queue nothing, so the display stays as it is behind them.
    if (CoversPlay(payload.get()))
        activeStateQueue_.push_back(false);
}

void InGameUI::OnCloseDialog(const core::EventPayloadPtr& /*payload*/) {
    // The payload is not examined, so closing any dialog asks for the display to be shown.
    activeStateQueue_.push_back(true);
}

}  // namespace tarnwell::ui
