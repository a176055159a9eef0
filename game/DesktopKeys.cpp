/*
 * Turns Escape in the level into an event on the application's bus and returns the clock to normal
 * speed.
 */
#include "game/DesktopKeys.h"

#include "core/events/IEventManager.h"
#include "core/events/payloads/GameMenuPayload.h"
#include "engine/di/Container.h"

namespace tarnwell::game {

bool OnEscapeKey(engine::World& world) {
    if (world.ActiveSceneName() != "Level")
        return false;
    // Without a bus, the time scale stays untouched too.
    auto bus = world.AppScope().TryResolve<core::IEventManager>();
    if (bus == nullptr)
        return false;
    bus->TriggerEvent(core::EventType::ShowOverlayDialog, std::make_shared<const core::GameMenuPayload>());
    world.GetClock().SetTimeScale(1.0f);
    return true;
}

}  // namespace tarnwell::game
