#pragma once
// The rule book that decides whether a command may run. Commands made with one ask it on every
// read of their enabled state; nothing is cached.

namespace tarnwell::core {

class ICommand;

class ICommandSystem {
public:
    virtual ~ICommandSystem() = default;

    /// Whether `commandToCheck` may run now. Every command implements both command contracts, so
    /// the typed command is handed over as its ICommand; tell commands apart by type.
    [[nodiscard]] virtual bool IsEnabled(const ICommand& commandToCheck) = 0;
};

}  // namespace tarnwell::core
