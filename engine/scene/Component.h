#pragma once
// The base of every behaviour attached to a scene object.
//
// Callbacks, called by the world at fixed points of the frame (see World.h):
//   Awake      once, when the component first exists on an active object
//   OnEnable   each time it becomes enabled on an active object
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate   every fixed step / frame while active and enabled
//   OnDisable  each time it stops being enabled or active (and before OnDestroy)
//   OnDestroy  once, when it is destroyed
// Contact callbacks come from physics after each step, never from inside it.
//
// The world calls Start, FixedUpdate, Update and LateUpdate only on components whose type
// overrides them: `AddComponent<T>` and the registry find out from T. A component added as a
// made `std::unique_ptr<Component>` is assumed to have them all.

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/time/TaskScheduler.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class ComponentList;

/// The per-frame callbacks a component type has, as bits.
enum ComponentCallbacks : std::uint8_t {
    kCallsStart = 1,
    kCallsFixedUpdate = 2,
    kCallsUpdate = 4,
    kCallsLateUpdate = 8,
    kCallsAll = 15,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& Owner() const { return *owner_; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] World& GetWorld() const;
    /// The owner's name (components share their object's name).
    [[nodiscard]] const std::string& Name() const;

    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;

    /// Runs a task owned by this component: it ends when the component is destroyed.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();

    /// Timed calls by name: once after `delay` seconds of game time, or repeating every `rate`.
    void Invoke(std::string_view name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view name) const;

    /// Which of the per-frame callbacks T overrides. One that T overrides privately, or that
    /// cannot be told, counts as overridden.
    template <class T>
    static constexpr std::uint8_t CallbacksOf();
    /// Records the callbacks of this component's type, T (AddComponent and the registry do).
    template <class T>
    void UseCallbacksOf() {
        static_assert(std::is_base_of_v<Component, T>);
        callbacks_ = CallbacksOf<T>();
    }
    [[nodiscard]] std::uint8_t Callbacks() const { return callbacks_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnParticleCollision(GameObject& other) {}

private:
    friend class GameObject;
    friend class World;
    friend class ComponentList;
    friend class ObjectBuilder;

    // The lists of the world that hold this component, each knowing its place (ComponentList).
    enum ListSlot : std::uint8_t { kTypeSlot, kFixedSlot, kUpdateSlot, kLateSlot, kStartSlot, kSlotCount };
    static constexpr std::uint32_t kNotListed = 0xffffffffu;

    // Started and active and enabled: what the per-frame walks test, kept up to date where any
    // part of it changes, so that a walk reads nothing of the owner. First, beside the table
    // of virtual functions, so that a walk touches as little of the component as it can.
    bool runnable_ = false;
    std::uint8_t callbacks_ = kCallsAll;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    GameObject* owner_ = nullptr;
    std::uint64_t serial_ = 0;  // creation order in the world
    std::array<std::uint32_t, kSlotCount> slots_{kNotListed, kNotListed, kNotListed, kNotListed, kNotListed};
    ComponentList* typeList_ = nullptr;

    void RefreshRunnable() { runnable_ = started_ && IsActiveAndEnabled(); }
};

namespace detail {
// True when T inherits the base's do-nothing callback: `&T::X` names the base's member.
template <class T>
concept InheritsStart = requires {
    requires std::is_same_v<decltype(&T::Start), void (Component::*)()>;
};
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
}  // namespace detail

template <class T>
constexpr std::uint8_t Component::CallbacksOf() {
    std::uint8_t bits = 0;
    if constexpr (!detail::InheritsStart<T>)
        bits |= kCallsStart;
    if constexpr (!detail::InheritsFixedUpdate<T>)
        bits |= kCallsFixedUpdate;
    if constexpr (!detail::InheritsUpdate<T>)
        bits |= kCallsUpdate;
    if constexpr (!detail::InheritsLateUpdate<T>)
        bits |= kCallsLateUpdate;
    return bits;
}

}  // namespace engine
