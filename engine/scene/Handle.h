#pragma once
// A weak reference to a scene object, a component, or an interface a component implements.
// It reads as none once its target is destroyed, so code may keep it across frames safely.

#include "engine/scene/Object.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Handle(T* target) {        // NOLINT(google-explicit-constructor)
        if (target == nullptr)
            return;
        const Object* object = AsObject(target);
        if (object == nullptr || !object->Alive())
            return;
        target_ = target;
        life_ = object->LifeToken();
    }

    /// The target, or null once it is destroyed.
    [[nodiscard]] T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "use of a destroyed object");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Same target (destroyed targets included): the same address and the same life, so a
    /// new object made where a destroyed one was is another target.
    friend bool operator==(const Handle& a, const Handle& b) {
        return a.target_ == b.target_ && !a.life_.owner_before(b.life_) && !b.life_.owner_before(a.life_);
    }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

private:
    static const Object* AsObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }

    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

/// True when the handle's target is gone or was never set.
template <class T>
bool IsNone(const Handle<T>& handle) {
    return !handle;
}

}  // namespace engine
