#pragma once
// Attaching a component whose services come from a scope, as composition and components that
// add behaviours at run time do.

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::core {

/// A new T built from `scope` (its `Inject` list, or default-built), attached to `object`.
template <class T>
T& AttachInjected(engine::GameObject& object, engine::Container& scope) {
    std::unique_ptr<T> made = scope.InstantiateUnique<T>();
    made->template UseCallbacksOf<T>();
    return static_cast<T&>(object.AddComponent(std::move(made)));
}

/// The component of type T on `object`, attached first when there is none.
template <class T>
T& GetOrAdd(engine::GameObject& object) {
    if (T* present = object.GetComponent<T>())
        return *present;
    return object.AddComponent<T>();
}

}  // namespace tarnwell::core
