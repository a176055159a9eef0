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

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/time/TaskScheduler.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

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
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view name) const;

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

    GameObject* owner_ = nullptr;
    size_t worldIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
};

}  // namespace engine
