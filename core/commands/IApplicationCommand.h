#pragma once
// The typed command an interface element is bound to. Every command implements ICommand too.

namespace tarnwell::core {

template <class T>
class IApplicationCommand {
public:
    virtual ~IApplicationCommand() = default;

    virtual void Execute(T param) = 0;
    virtual void PreviewStart(T param) = 0;
    virtual void PreviewStop(T param) = 0;
    /// The command's own argument object.
    [[nodiscard]] virtual T Context() const = 0;
};

}  // namespace tarnwell::core
