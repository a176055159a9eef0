/*
 * Connects a component to its surroundings: names, transform and world are reached through the
 * owner, and tasks and timed calls are handed to the world. Nearly everything here therefore needs
 * an owner; IsActiveAndEnabled alone tests for a missing one.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
World& Component::GetWorld() const {
    return owner_->GetWorld();
}
const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Refreshed before the world is told, so that code run by EnableChanged finds the cached flag
    // matching enabled_.
    RefreshRunnable();
    GetWorld().EnableChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    // A component waiting to be destroyed already counts as inactive.
    return enabled_ && !destroyPending_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

TaskId Component::StartTask(Task task) {
    // The world stops a component's tasks before its life ends (and ~GameObject for one freed
    // without being destroyed), so steps need not look at the life.
    return GetWorld().Tasks().Start(std::move(task), LifeToken(), OwnerEnd::Reported);
}
void Component::StopTask(TaskId id) {
    GetWorld().Tasks().Stop(id);
}
void Component::StopAllTasks() {
    GetWorld().Tasks().StopOwnedBy(Life());
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
    // A rate of 0 makes it a single call.
    InvokeRepeating(name, delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call) {
    World& world = GetWorld();
    // Timers get an absolute due time: at clock 10 with delay 2.5, the first call is due at 12.5.
    world.timers_.Add(*this, name, world.GetClock().Time() + delay, rate, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    GetWorld().timers_.Cancel(*this, name);
}

void Component::CancelInvoke() {
    GetWorld().timers_.CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return GetWorld().timers_.IsPending(*this, name);
}

}  // namespace engine
