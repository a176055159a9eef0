#pragma once
// The event bus: listener lists per kind and a queue of delayed events fired by the per-frame
// tick. Bound once in the application scope, so lists and queued events survive scene changes.

#include "core/events/IEventManager.h"
#include "core/events/ListenerList.h"
#include "core/events/QueuedTrigger.h"
#include "engine/di/Container.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/time/Clock.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace tarnwell::core {

class EventManager final : public IEventManager, public engine::ITickable {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::Clock>, engine::Container>;

    /// Reads game time from `clock`.
    explicit EventManager(const engine::Clock& clock);
    /// As above, and drops the listeners of a scope's services when that scope, `scope` or one
    /// below it, ends: the bus never calls into a service that is gone.
    EventManager(const engine::Clock& clock, engine::Container& scope);

    void StartListening(EventType eventName, const EventListener& listener) override;
    void StopListening(EventType eventName, const EventListener& listener) override;
    void TriggerEvent(EventType eventName, EventPayloadPtr value) override;
    void TriggerEvent(EventType eventName) override;
    void QueueTriggerEvent(EventType eventName, EventPayloadPtr payload, float seconds) override;
    void QueueTriggerEvent(EventType eventName, float seconds) override;

    /// Fires, in queue order, every queued trigger that is due, then pushes every trigger still
    /// waiting back by the sum of the delays of those fired. A listener's error ends the step for
    /// this frame and is rethrown; the triggers not fired stay queued.
    void Tick() override;

    /// Removes every listener whose receiver is one of `objects`.
    void RemoveReceivers(std::span<const void* const> objects);

    /// Entries in the kind's list, destroyed receivers included.
    [[nodiscard]] std::size_t ListenerCount(EventType eventName) const;

private:
    const engine::Clock& clock_;
    // Node-based: a nested raise may add a kind while another kind's list is being walked.
    std::map<EventType, PayloadEvent> eventDictionary_;
    std::deque<QueuedTrigger> queuedTriggers_;
    std::vector<QueuedTrigger> kept_;  // reused by every tick
    bool ticking_ = false;
};

}  // namespace tarnwell::core
