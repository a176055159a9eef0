#pragma once
// A single-kind event with one typed listener list; the same listener rules as the bus.

#include "core/events/ListenerList.h"

namespace tarnwell::core {

template <class T>
class EventHandler {
public:
    using ListenerType = Listener<const T&>;

    void StartListening(const ListenerType& listener) { listeners_.Add(listener); }
    /// Removes every equal entry; nothing happens when there is none.
    void StopListening(const ListenerType& listener) { listeners_.Remove(listener); }
    /// Calls the listeners in order; a listener's error ends the call and reaches the caller.
    void Invoke(const T& value) const { listeners_.Invoke(value); }

private:
    ListenerList<const T&> listeners_;
};

}  // namespace tarnwell::core
