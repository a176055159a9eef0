/*
 * Turns the menu's two buttons into events and a scene change. A click runs a member function
 * through Wire. Closing only raises CloseDialog, which is left to its listeners, so nothing here
 * hides or destroys the menu itself.
 */
#include "ui/dialogs/GameMenuContentStrategy.h"

#include "core/events/payloads/GameMenuPayload.h"
#include "core/scene/NavigationCommand.h"

#include <any>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr float kNavigationDelay = 0.5f;

// Binds a button to a member chosen at compile time. The listener keeps a Handle instead of a raw
// pointer, so a click that comes after the menu is gone finds null and does nothing.
template <auto Method>
void Wire(engine::Button* button, GameMenuContentStrategy& menu) {
    if (button == nullptr)
        return;
    button->onClick.AddListener([self = engine::Handle<GameMenuContentStrategy>(&menu)] {
        if (auto* still = self.Get())
            (still->*Method)();
    });
}

}  // namespace

GameMenuContentStrategy::GameMenuContentStrategy(std::shared_ptr<core::IEventManager> eventManager,
                                                 std::shared_ptr<core::ISceneManager> sceneManager)
    : eventManager_(std::move(eventManager)), sceneManager_(std::move(sceneManager)) {}

void GameMenuContentStrategy::Awake() {
    Wire<&GameMenuContentStrategy::BackToMainMenu>(BackButton.Get(), *this);
    Wire<&GameMenuContentStrategy::Close>(CloseButton.Get(), *this);
}

bool GameMenuContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    return dynamic_cast<const core::GameMenuPayload*>(content.get()) != nullptr;
}

void GameMenuContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& /*content*/) {
    SetAnimation(core::UIAnimationType::FadeIn);
}

void GameMenuContentStrategy::Close() {
    if (eventManager_)
        eventManager_->TriggerEvent(core::EventType::CloseDialog);
}

void GameMenuContentStrategy::BackToMainMenu() {
    // Both are checked before the first event, so LevelQuitting is not raised when no navigation
    // can follow it.
    if (!eventManager_ || !sceneManager_)
        return;
    eventManager_->TriggerEvent(core::EventType::LevelQuitting);
    core::NavigationCommand("Main Menu", "MainMenu", sceneManager_, eventManager_, true, kNavigationDelay,
                            nullptr)
        .Execute(std::any());
}

}  // namespace tarnwell::ui
