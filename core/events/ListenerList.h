#pragma once
// An ordered list of listeners, duplicates allowed, that stays valid while it is being walked.
//
// A dispatch walks a snapshot: the list is shared with every dispatch in progress and copied
// only when a listener adds or removes during one, so a listener that removes itself is still
// called by the dispatches already running and one added is first called by the next. Outside a
// dispatch, changes are made in place and a dispatch costs no allocation.

#include "core/events/Listener.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace tarnwell::core {

template <class... Args>
class ListenerList {
public:
    using ListenerType = Listener<Args...>;

    /// Appends; the same listener added twice is called twice.
    void Add(const ListenerType& listener) { Writable().push_back(listener); }

    /// Removes every entry equal to `listener`; nothing happens when there is none.
    void Remove(const ListenerType& listener) {
        if (!entries_ || std::find(entries_->begin(), entries_->end(), listener) == entries_->end())
            return;
        std::erase(Writable(), listener);
    }

    /// Removes every entry whose receiver is one of `objects` (see Listener::ReceivedBy).
    void RemoveReceivers(std::span<const void* const> objects) {
        const auto received = [&](const ListenerType& listener) {
            return std::any_of(objects.begin(), objects.end(),
                               [&](const void* object) { return listener.ReceivedBy(object); });
        };
        if (!entries_ || std::none_of(entries_->begin(), entries_->end(), received))
            return;
        std::erase_if(Writable(), received);
    }

    /// Calls the listeners in the order they were added, skipping those whose receiver was
    /// destroyed. A listener's error ends the walk and reaches the caller.
    void Invoke(Args... args) const {
        const std::shared_ptr<const Entries> snapshot = entries_;
        if (!snapshot)
            return;
        for (const ListenerType& listener : *snapshot) {
            if (!listener.ReceiverDestroyed())
                listener(args...);
        }
    }

    /// Entries, destroyed receivers included.
    [[nodiscard]] std::size_t Count() const { return entries_ ? entries_->size() : 0; }

private:
    using Entries = std::vector<ListenerType>;

    Entries& Writable() {
        if (!entries_) {
            entries_ = std::make_shared<Entries>();
        } else if (entries_.use_count() > 1) {
            // A dispatch is walking the current list: leave it to that dispatch.
            entries_ = std::make_shared<Entries>(*entries_);
        }
        return *entries_;
    }

    std::shared_ptr<Entries> entries_;
};

/// The listener list of one event kind.
using PayloadEvent = ListenerList<const EventPayloadPtr&>;

}  // namespace tarnwell::core
