#pragma once
// A delayed event waiting in the bus's queue.

#include "core/events/EventType.h"
#include "core/events/Listener.h"

namespace tarnwell::core {

struct QueuedTrigger {
    EventType EventName = EventType::Navigate;
    /// May be none.
    EventPayloadPtr PayLoad;
    /// Game time, in seconds, at which it is due. Double: game time runs for hours.
    double TriggerTime = 0.0;
    /// The delay that was asked for; when it fires it pushes back every trigger still waiting.
    float TimeOffset = 0.0f;
};

}  // namespace tarnwell::core
