#pragma once
// A command that opens a scene.

#include "core/commands/IApplicationCommand.h"
#include "core/commands/ICommand.h"

#include <any>
#include <string>

namespace tarnwell::core {

class INavigationCommand : public IApplicationCommand<std::any>, public ICommand {
public:
    /// The typed execute; ICommand's untyped one runs the same body.
    using IApplicationCommand<std::any>::Execute;

    /// The name of the scene the command opens.
    [[nodiscard]] virtual std::string Destination() const = 0;
};

}  // namespace tarnwell::core
