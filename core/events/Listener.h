#pragma once
// A listener: a function together with the object it is called on, its receiver. Two listeners
// are equal when they have the same receiver and the same function, so a receiver removes its
// listener by making it again:
//
//     bus.StartListening(EventType::Navigate, EventListener::Of<&Controller::OnNavigate>(*this));
//     bus.StopListening(EventType::Navigate, EventListener::Of<&Controller::OnNavigate>(*this));
//
// A receiver that is a scene object or a component (or an interface one implements) is watched:
// once it is destroyed the listener reads as destroyed and lists skip it. Any other receiver (a
// service) is not watched: it stops listening before it goes away, and the bus drops whatever a
// scope's services left behind when the scope ends (see ReceivedBy).

#include "core/events/IEventPayload.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace tarnwell::core {

using EventPayloadPtr = std::shared_ptr<const IEventPayload>;

template <class... Args>
class Listener {
public:
    /// `Method` of `receiver`; any member function invocable with `Args...`.
    template <auto Method, class R>
    [[nodiscard]] static Listener Of(R& receiver) {
        static_assert(std::is_invocable_v<decltype(Method), R&, Args...>,
                      "the method must take the listener's arguments");
        Listener l;
        l.receiver_ = const_cast<void*>(static_cast<const void*>(&receiver));
        l.function_ = &CallMember<Method, R>;
        l.owner_ = WholeObject(receiver);
        l.Watch(receiver);
        return l;
    }

    /// A free function; the function alone decides equality.
    template <void (*Function)(Args...)>
    [[nodiscard]] static Listener Of() {
        Listener l;
        l.function_ = &CallFree<Function>;
        return l;
    }

    /// A closure is its own receiver: copies of this listener are equal, a closure made again is not.
    [[nodiscard]] static Listener FromClosure(std::function<void(Args...)> closure) {
        Listener l;
        l.closure_ = std::make_shared<std::function<void(Args...)>>(std::move(closure));
        l.receiver_ = l.closure_.get();
        l.function_ = &CallClosure;
        return l;
    }

    /// True once a watched receiver has been destroyed; such a listener must not be called.
    [[nodiscard]] bool ReceiverDestroyed() const { return watched_ && life_.expired(); }

    /// True when the receiver, taken as the whole object behind the interface the listener was
    /// made through, lies at `object` (as a scope holds its services).
    [[nodiscard]] bool ReceivedBy(const void* object) const { return owner_ != nullptr && owner_ == object; }

    /// Calls the function; the caller checks `ReceiverDestroyed` first.
    void operator()(Args... args) const { function_(receiver_, std::forward<Args>(args)...); }

    friend bool operator==(const Listener& a, const Listener& b) {
        return a.receiver_ == b.receiver_ && a.function_ == b.function_;
    }

private:
    using Function = void (*)(void* receiver, Args... args);

    Listener() = default;

    template <class R>
    static const void* WholeObject(R& receiver) {
        if constexpr (std::is_polymorphic_v<std::remove_cv_t<R>>) {
            return dynamic_cast<const void*>(&receiver);
        } else {
            return &receiver;
        }
    }

    template <class R>
    void Watch(R& receiver) {
        using Plain = std::remove_cv_t<R>;
        if constexpr (std::is_base_of_v<engine::Object, Plain>) {
            life_ = receiver.LifeToken();
            watched_ = true;
        } else if constexpr (std::is_polymorphic_v<Plain>) {
            // An interface implemented by a component: watch the component behind it.
            if (const auto* object = dynamic_cast<const engine::Object*>(&receiver)) {
                life_ = object->LifeToken();
                watched_ = true;
            }
        }
    }

    template <auto Method, class R>
    static void CallMember(void* receiver, Args... args) {
        std::invoke(Method, *static_cast<R*>(receiver), std::forward<Args>(args)...);
    }
    template <void (*F)(Args...)>
    static void CallFree(void* /*receiver*/, Args... args) {
        F(std::forward<Args>(args)...);
    }
    static void CallClosure(void* receiver, Args... args) {
        (*static_cast<std::function<void(Args...)>*>(receiver))(std::forward<Args>(args)...);
    }

    void* receiver_ = nullptr;
    const void* owner_ = nullptr;  // the whole object behind the receiver; none for free functions
    Function function_ = nullptr;
    std::weak_ptr<const void> life_;
    bool watched_ = false;
    std::shared_ptr<std::function<void(Args...)>> closure_;
};

/// The listener of the event bus: takes the payload, which may be none.
using EventListener = Listener<const EventPayloadPtr&>;

}  // namespace tarnwell::core
