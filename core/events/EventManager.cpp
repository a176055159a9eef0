// The bus's queue rule is kept exactly as the game relies on it: the step examines the queue
// until it is empty (so a trigger queued by a listener with no delay fires in the same step),
// fires what is due in queue order, and pushes everything still waiting back by the delays of
// the triggers it fired.

#include "core/events/EventManager.h"

#include <cassert>
#include <utility>

namespace tarnwell::core {

EventManager::EventManager(const engine::Clock& clock) : clock_(clock) {}

EventManager::EventManager(const engine::Clock& clock, engine::Container& scope) : EventManager(clock) {
    scope.OnScopeEnding([this](std::span<const void* const> services) { RemoveReceivers(services); });
}

void EventManager::RemoveReceivers(std::span<const void* const> objects) {
    for (auto& [kind, list] : eventDictionary_) list.RemoveReceivers(objects);
}

void EventManager::StartListening(EventType eventName, const EventListener& listener) {
    eventDictionary_[eventName].Add(listener);
}

void EventManager::StopListening(EventType eventName, const EventListener& listener) {
    const auto it = eventDictionary_.find(eventName);
    if (it != eventDictionary_.end())
        it->second.Remove(listener);
}

void EventManager::TriggerEvent(EventType eventName, EventPayloadPtr value) {
    const auto it = eventDictionary_.find(eventName);
    if (it != eventDictionary_.end())
        it->second.Invoke(value);
}

void EventManager::TriggerEvent(EventType eventName) {
    TriggerEvent(eventName, nullptr);
}

void EventManager::QueueTriggerEvent(EventType eventName, EventPayloadPtr payload, float seconds) {
    queuedTriggers_.push_back({eventName, std::move(payload), clock_.Time() + seconds, seconds});
}

void EventManager::QueueTriggerEvent(EventType eventName, float seconds) {
    QueueTriggerEvent(eventName, nullptr, seconds);
}

void EventManager::Tick() {
    assert(!ticking_ && "the bus's step is not re-entrant");
    ticking_ = true;
    kept_.clear();
    double pushBack = 0.0;
    const double now = clock_.Time();
    try {
        while (!queuedTriggers_.empty()) {
            QueuedTrigger trigger = std::move(queuedTriggers_.front());
            queuedTriggers_.pop_front();
            if (now >= trigger.TriggerTime) {
                TriggerEvent(trigger.EventName, std::move(trigger.PayLoad));
                pushBack += trigger.TimeOffset;
            } else {
                kept_.push_back(std::move(trigger));
            }
        }
    } catch (...) {
        // The kept triggers were ahead of the ones not yet examined; they go back in front,
        // pushed back by what fired before the failure, so no queued event is lost.
        for (QueuedTrigger& trigger : kept_) trigger.TriggerTime += pushBack;
        queuedTriggers_.insert(queuedTriggers_.begin(), std::make_move_iterator(kept_.begin()),
                               std::make_move_iterator(kept_.end()));
        kept_.clear();
        ticking_ = false;
        throw;
    }
    for (QueuedTrigger& trigger : kept_) {
        trigger.TriggerTime += pushBack;
        queuedTriggers_.push_back(std::move(trigger));
    }
    kept_.clear();
    ticking_ = false;
}

std::size_t EventManager::ListenerCount(EventType eventName) const {
    const auto it = eventDictionary_.find(eventName);
    return it == eventDictionary_.end() ? 0 : it->second.Count();
}

}  // namespace tarnwell::core
