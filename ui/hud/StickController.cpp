/*
 * Subscribes one handler to the three events that end a level; the handler resets the clock and
 * deactivates the owning object.
 */
#include "ui/hud/StickController.h"

#include "core/events/Listener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <utility>

namespace tarnwell::ui {

StickController::StickController(std::shared_ptr<core::IEventManager> eventManager)
    : eventManager_(std::move(eventManager)) {}

void StickController::Start() {
    // The flag keeps a repeated Start from subscribing the handler twice. Without a bus it stays
    // false.
    if (eventManager_ == nullptr || listening_)
        return;
    listening_ = true;
    for (const core::EventType type :
         {core::EventType::LevelComplete, core::EventType::LevelFailed, core::EventType::PlayerDeath})
        eventManager_->StartListening(type, core::EventListener::Of<&StickController::OnLevelEnd>(*this));
}

void StickController::OnLevelEnd(const core::EventPayloadPtr& /*payload*/) {
    GetWorld().GetClock().SetTimeScale(1.0f);
    Owner().SetActive(false);
}

}  // namespace tarnwell::ui
