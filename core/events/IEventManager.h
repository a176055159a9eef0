#pragma once
// The one event bus of the run. Frame thread only; nothing returns a value or reports an error
// of its own, and a listener's error reaches the caller that raised the event.

#include "core/events/EventType.h"
#include "core/events/Listener.h"

namespace tarnwell::core {

class IEventManager {
public:
    virtual ~IEventManager() = default;

    /// Appends to the kind's list; a listener added twice is called twice.
    virtual void StartListening(EventType eventName, const EventListener& listener) = 0;
    /// Removes every entry equal to `listener` (same receiver, same function).
    virtual void StopListening(EventType eventName, const EventListener& listener) = 0;
    /// Calls the kind's listeners now, in the order they were added, with the same payload.
    /// Listeners added or removed meanwhile count from the next raise of the kind.
    virtual void TriggerEvent(EventType eventName, EventPayloadPtr value) = 0;
    virtual void TriggerEvent(EventType eventName) = 0;
    /// Raises the kind once `seconds` of game time have passed, from the bus's per-frame step;
    /// never from inside this call, even with no delay.
    virtual void QueueTriggerEvent(EventType eventName, EventPayloadPtr payload, float seconds) = 0;
    virtual void QueueTriggerEvent(EventType eventName, float seconds) = 0;
};

}  // namespace tarnwell::core
