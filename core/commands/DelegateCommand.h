/*
 * Both execute paths end in the one stored action: a typed argument is moved straight into it,
 * while an untyped one is first turned into a T by the base.
 */
#pragma once
// A command that runs a given action. It has no rule book: it is enabled exactly when made so.

#include "core/commands/CommandBase.h"

#include <cassert>
#include <functional>

namespace tarnwell::core {

template <class T>
class DelegateCommand : public CommandBase<T> {
public:
    // The nullptr passed to the base takes the place of a rule book, which leaves defaultState to
    // decide.
    DelegateCommand(std::string verb, std::function<void(T)> action, Picture image, std::string description,
                    engine::Handle<engine::GameObject> richDescription, std::string message, T context,
                    bool defaultState, bool allowDissabledClick)
        : CommandBase<T>(std::move(verb), std::move(image), std::move(description),
                         std::move(richDescription), std::move(message), std::move(context), nullptr,
                         defaultState, allowDissabledClick),
          action_(std::move(action)) {
        // Tests the member, because the parameter has already been moved from when the body runs.
        assert(action_ && "a delegate command needs an action");
    }

protected:
    void ExecuteCommand(T param) override { action_(std::move(param)); }
    void ExecuteCommandWithParam(std::any param) override {
        action_(CommandBase<T>::FromAny(std::move(param)));
    }

private:
    std::function<void(T)> action_;
};

}  // namespace tarnwell::core
