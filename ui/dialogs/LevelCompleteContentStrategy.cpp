/*
 * Shows a message and prepares two navigation commands for Submit and Retry to run later.
 * SetContent has to come first: it fills the text and builds both commands, and without them
 * Submit merely closes and Retry does nothing. Closing is a CloseDialog event left to its
 * listeners.
 */
#include "ui/dialogs/LevelCompleteContentStrategy.h"

#include "core/events/payloads/MessageEventPayload.h"
#include "core/scene/NavigationCommand.h"

#include <any>
#include <stdexcept>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr float kNavigationDelay = 0.3f;

}  // namespace

LevelCompleteContentStrategy::LevelCompleteContentStrategy(std::shared_ptr<core::ISceneManager> sceneManager,
                                                           std::shared_ptr<core::IEventManager> eventManager)
    : sceneManager_(std::move(sceneManager)), eventManager_(std::move(eventManager)) {}

bool LevelCompleteContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& /*content*/) {
    return false;
}

void LevelCompleteContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* payload = dynamic_cast<const core::MessageEventPayload*>(content.get());
    // Thrown before the text or the commands are touched, so a null or foreign payload leaves the
    // content as it was.
    if (payload == nullptr)
        throw std::invalid_argument("LevelCompleteContentStrategy: the payload is no MessageEventPayload");
    if (engine::Text* text = Content.Get())
        text->SetText(payload->Message);
    if (!sceneManager_ || !eventManager_)
        return;
    // sceneName is read here and not in Submit, so changing it after SetContent does not alter
    // where this command leads.
    command_ = std::make_shared<core::NavigationCommand>(sceneName, sceneName, sceneManager_, eventManager_,
                                                         false, kNavigationDelay, nullptr);
    retryCommand_ = std::make_shared<core::NavigationCommand>("Zone", "Zone", sceneManager_, eventManager_,
                                                              false, kNavigationDelay, nullptr);
}

void LevelCompleteContentStrategy::Close() {
    if (eventManager_)
        eventManager_->TriggerEvent(core::EventType::CloseDialog);
}

void LevelCompleteContentStrategy::Submit() {
    if (command_)
        command_->Execute(command_);
    Close();
}

void LevelCompleteContentStrategy::Retry() {
    if (retryCommand_)
        retryCommand_->Execute(std::any());
}

}  // namespace tarnwell::ui
