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

/// A picture shown on a button; may be none.
using Picture = std::shared_ptr<engine::Sprite>;
/// A parameterless change notification: a command raises it when what it shows has changed.
using ChangeNotification = ListenerList<>;

class ICommand {
public:
    virtual ~ICommand() = default;

    /// The untyped execute: an argument of any type, or none (nullptr). A command that expects
    /// another type fails with std::bad_any_cast; the argument is not converted, so pass a T.
    template <class U>
    void Execute(U param) {
        if constexpr (std::is_same_v<std::decay_t<U>, std::any>) {
            ExecuteAny(std::move(param));
        } else if constexpr (std::is_null_pointer_v<U>) {
            ExecuteAny(std::any());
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
