#pragma once
// The command behind every button, menu entry and dialog choice: what the interface shows for it
// and the action run when it is chosen. Its verb is both its label and the key under which
// configurations attach pictures, texts, colours and styles.

#include "core/events/ListenerList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
}

namespace tarnwell::core {

namespace command_detail {

// The forms in which an argument can refer to an object: a pointer, a shared pointer, a handle.
template <class U>
struct ObjectReference : std::false_type {};
template <class X>
requires std::is_class_v<X>
struct ObjectReference<X*> : std::true_type {
    using Object = X;
    static X* Raw(X* p) { return p; }
};
template <class X>
requires std::is_class_v<X>
struct ObjectReference<std::shared_ptr<X>> : std::true_type {
    using Object = X;
    static X* Raw(const std::shared_ptr<X>& p) { return p.get(); }
};
template <class X>
struct ObjectReference<engine::Handle<X>> : std::true_type {
    using Object = X;
    static X* Raw(const engine::Handle<X>& h) { return h.Get(); }
};

/// An untyped argument that refers to an object: the value as given, and the object reachable as
/// any of its public bases, so a command over an interface takes an object that implements it.
struct ObjectArgument {
    std::any exact;
    std::any pointer;                          ///< the object as the pointer type it was given as
    void (*raise)(const std::any&) = nullptr;  ///< throws that pointer, for a catch to convert
    std::shared_ptr<void> owner;               ///< set when given as a shared pointer

    /// The object as an X, or none when it is not one (a null object converts to a null X).
    template <class X>
    [[nodiscard]] bool As(X*& out) const {
        // A handler converts a thrown pointer to any public base of the object, and nothing else
        // in the language does so for a type known only at run time: `raise` throws the pointer
        // it holds, and a pointer that is no X reaches the second handler.
        try {
            raise(pointer);
        } catch (X* converted) {
            out = converted;
            return true;
        } catch (...) {
            return false;
        }
        return false;
    }

    template <class U>
    static ObjectArgument Of(U value) {
        using Reference = ObjectReference<U>;
        using X = typename Reference::Object;
        ObjectArgument argument;
        argument.pointer = std::any(Reference::Raw(value));
        argument.raise = [](const std::any& p) { throw std::any_cast<X*>(p); };
        if constexpr (std::is_same_v<U, std::shared_ptr<X>>)
            argument.owner = std::const_pointer_cast<void>(std::static_pointer_cast<const void>(value));
        argument.exact = std::any(std::move(value));
        return argument;
    }
};

}  // namespace command_detail

/// A picture shown on a button; may be none.
using Picture = std::shared_ptr<engine::Sprite>;
/// A parameterless change notification: a command raises it when what it shows has changed.
using ChangeNotification = ListenerList<>;

class ICommand {
public:
    virtual ~ICommand() = default;

    /// The untyped execute: an argument of any type, or none (nullptr). An object given by
    /// pointer, shared pointer or handle reaches a command over any of its public bases; anything
    /// else must be of the command's type exactly. Another type fails with std::bad_any_cast.
    template <class U>
    void Execute(U param) {
        if constexpr (std::is_same_v<std::decay_t<U>, std::any>) {
            ExecuteAny(std::move(param));
        } else if constexpr (std::is_null_pointer_v<U>) {
            ExecuteAny(std::any());
        } else if constexpr (command_detail::ObjectReference<U>::value) {
            ExecuteAny(std::any(command_detail::ObjectArgument::Of(std::move(param))));
        } else {
            ExecuteAny(std::any(std::move(param)));
        }
    }

    /// May be empty (none).
    [[nodiscard]] virtual std::string Message() const = 0;
    [[nodiscard]] virtual bool IsEnabled() const = 0;
    /// True when the command may run although it is not enabled.
    [[nodiscard]] virtual bool AllowDissabledExecution() const = 0;
    [[nodiscard]] virtual std::string Verb() const = 0;
    [[nodiscard]] virtual std::string Description() const = 0;
    [[nodiscard]] virtual Picture Image() const = 0;
    virtual void SetImage(Picture value) = 0;
    /// Small pictures shown with the button (one star per star earned, say).
    [[nodiscard]] virtual std::vector<Picture> MetaData() const = 0;
    /// A scene object shown as description; may be none.
    [[nodiscard]] virtual engine::Handle<engine::GameObject> RichDescription() const = 0;
    /// Seconds a button waits between the tap and the execution.
    [[nodiscard]] virtual float ExecutionDelay() const = 0;
    virtual void SetExecutionDelay(float value) = 0;
    /// None when the command never changes what it shows; a button subscribes when present.
    [[nodiscard]] virtual std::shared_ptr<ChangeNotification> CommandUpdated() const = 0;
    virtual void SetCommandUpdated(std::shared_ptr<ChangeNotification> value) = 0;

protected:
    /// The body of the untyped execute; an empty argument is none.
    virtual void ExecuteAny(std::any param) = 0;
};

}  // namespace tarnwell::core
